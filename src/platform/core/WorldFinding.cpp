// Finding active objects by name, tag and component.
#include "platform/core/World.h"

namespace hl {

bool World::activeListStillHolds() const {
    if (changesOverflow_) return false;
    for (const AnyHandle& h : changed_) {
        const auto* o = static_cast<const SceneObject*>(h.resolveIn(*this));
        if (!o || o->listStamp_ == listBuild_ || o->activeInHierarchy()) return false;
    }
    return true;
}

bool World::activeListFresh(bool lookup) const {
    if (activeListVersion_ == hierarchyVersion_) return true;
    if (activeListStillHolds()) {
        activeListVersion_ = hierarchyVersion_;
        changed_.clear();
        return true;
    }
    if (walking_ > 0) return false; // an outer walk still reads the list
    // Bursts of creation change the hierarchy between single lookups: those stop at their match
    // instead of listing every object. Lookups that come again before the next change get the list.
    if (lookup && walkedVersion_ != hierarchyVersion_) {
        walkedVersion_ = hierarchyVersion_;
        return false;
    }
    activeList_.clear();
    const uint64_t build = ++listBuild_;
    auto collect = [this, build](SceneObject& o) {
        activeList_.push_back(&o);
        o.listStamp_ = build;
        return true;
    };
    walkActiveTree(collect);
    activeListVersion_ = hierarchyVersion_;
    changed_.clear();
    changesOverflow_ = false;
    return true;
}

void World::forEachActive(const std::function<bool(SceneObject&)>& fn) const {
    if (!activeListFresh()) {
        walkActiveTree(fn); // changed during an outer walk
        return;
    }
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(d) { ++n; }
        ~Depth() { --n; }
    } depth(walking_);
    for (size_t i = 0; i < activeList_.size(); ++i)
        if (!fn(*activeList_[i])) return;
}

SceneObject* World::find(std::string_view name) const {
    return firstActive([&](const SceneObject& o) { return o.name == name; });
}

SceneObject* World::findWithTag(std::string_view tag) const {
    return firstActive([&](const SceneObject& o) { return o.tag == tag; });
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    eachActive([&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

} // namespace hl
