// Object slots and ids for handles, and the scene's roots.
#include "platform/core/World.h"

#include <atomic>

namespace hl {

namespace {
// Shared by all worlds, so a uid is not handed out twice, whichever world asks. Counting starts at
// 1, which leaves 0 for the empty handle.
std::atomic<uint64_t> g_nextUid{1};
} // namespace

void World::registerObject(Object& o) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(registry_.size());
        registry_.push_back({});
        // Only growth can move the table's storage; reusing a free slot cannot.
        if (this == currentOrNull()) publishRegistry();
    }
    o.slot_ = slot;
    o.uid_ = g_nextUid.fetch_add(1, std::memory_order_relaxed);
    registry_[slot] = {&o, o.uid_};
    ++liveObjects_;
}

void World::unregisterObject(Object& o) {
    // The uid check makes a repeated call harmless. If uid 7 left slot 3 and uid 9 now holds it,
    // unregistering 7 again changes nothing, and the slot is not put on the free list twice.
    if (o.slot_ < registry_.size() && registry_[o.slot_].uid == o.uid_) {
        registry_[o.slot_] = {};
        freeSlots_.push_back(o.slot_);
        --liveObjects_;
    }
}

void World::addRoot(SceneObject& o) {
    hierarchyChanged(o);
    if (o.sceneId_ == kTemplateScene)
        templates_.push_back(&o);
    else
        roots_.push_back(&o);
}

void World::removeRoot(SceneObject& o) {
    // Both lists are searched, so removal does not depend on sceneId_ still being what it was when
    // addRoot chose one.
    hierarchyChanged(o);
    std::erase(roots_, &o);
    std::erase(templates_, &o);
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    registerObject(o);
    // owned_ is indexed by registry slot, which components use too, so it can have empty places.
    if (owned_.size() <= o.slot_) owned_.resize(o.slot_ + 1);
    owned_[o.slot_] = std::move(owned);
    if (parent) {
        o.parent_ = parent;
        o.sceneId_ = parent->sceneId_;
        parent->children_.push_back(&o);
        hierarchyChanged(o);
    } else {
        o.sceneId_ = sceneId_;
        addRoot(o);
    }
    return o;
}

SceneObject& World::createTemplate(std::string name) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    registerObject(o);
    if (owned_.size() <= o.slot_) owned_.resize(o.slot_ + 1);
    owned_[o.slot_] = std::move(owned);
    // Set before addRoot, which picks the template list by this id.
    o.sceneId_ = kTemplateScene;
    addRoot(o);
    return o;
}

} // namespace hl
