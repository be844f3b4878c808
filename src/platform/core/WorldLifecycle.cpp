// Waking, enabling, first-frame and per-frame calls of components.
#include "platform/core/World.h"

#include <algorithm>

namespace hl {

void World::componentAttached(Component& c) {
    registerObject(c);
    SceneObject& o = *c.object_;
    if (building_ || o.isTemplate() || !o.activeInHierarchy()) return;
    // Added at run time to a live object: it wakes at once.
    c.awoken_ = true;
    unsigned h = c.hooks();
    if (h & kHookUpdate) updateList_.emplace_back(&c);
    if (h & kHookFixedUpdate) fixedList_.emplace_back(&c);
    if (h & kHookLateUpdate) lateList_.emplace_back(&c);
    c.awake();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) enableComponent(c);
}

namespace {
// A snapshot on the world's walk stack, dropped when the walk that took it ends (however it ends).
struct Snapshot {
    std::vector<AnyHandle>& stack;
    size_t base;
    explicit Snapshot(std::vector<AnyHandle>& s) : stack(s), base(s.size()) {}
    ~Snapshot() { stack.resize(base); }
    size_t end() const { return stack.size(); }
};
} // namespace

void World::activateTree(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    // Snapshot: awake may add components or children; those wake on their own. Entries are read
    // by index, since inner walks grow the stack.
    Snapshot comps(walkStack_);
    for (auto& c : root.components_)
        walkStack_.emplace_back(c.get());
    for (size_t i = comps.base, end = comps.end(); i < end; ++i) {
        auto* c = static_cast<Component*>(walkStack_[i].resolveIn(*this));
        if (!c || c->destroyed_ || !root.activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            unsigned hk = c->hooks();
            if (hk & kHookUpdate) updateList_.emplace_back(c);
            if (hk & kHookFixedUpdate) fixedList_.emplace_back(c);
            if (hk & kHookLateUpdate) lateList_.emplace_back(c);
            c->awake();
        }
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && root.activeInHierarchy())
            enableComponent(*c);
    }
    visitActiveChildren(root, &World::activateTree);
}

void World::deactivateTree(SceneObject& root) {
    for (auto& c : root.components_) {
        if (c->enableCalled_) disableComponent(*c);
        stopRoutinesOf(*c);
    }
    visitActiveChildren(root, &World::deactivateTree);
}

// Children are snapshot first: a callback may add, move or destroy some, and only those still
// alive and active when their turn comes are visited.
void World::visitActiveChildren(SceneObject& root, void (World::*visit)(SceneObject&)) {
    Snapshot kids(walkStack_);
    for (auto* ch : root.children_)
        walkStack_.emplace_back(ch);
    for (size_t i = kids.base, end = kids.end(); i < end; ++i)
        if (auto* ch = static_cast<SceneObject*>(walkStack_[i].resolveIn(*this)); ch && ch->active_)
            (this->*visit)(*ch);
}

void World::enableComponent(Component& c) {
    c.enableCalled_ = true;
    if (c.queuedForStart_) startWaitingReenabled_ = true;
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.emplace_back(&c);
    }
    c.onEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

void World::callStart(Component& c) {
    c.started_ = true;
    c.queuedForStart_ = false;
    c.start();
}

void World::runStarts() {
    // Components queued while this runs start in the same pass. The front of the queue holds
    // those left waiting (disabled before their first frame) by the last pass; they are walked
    // again only once one of them has been enabled since.
    size_t i = startWaitingReenabled_ ? 0 : std::min(startWaiting_, startQueue_.size());
    startWaitingReenabled_ = false;
    size_t kept = i;
    for (; i < startQueue_.size(); ++i) {
        Handle<Component> h = startQueue_[i];
        Component* c = h.in(*this);
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->enableCalled_) {
            startQueue_[kept++] = h; // first frame comes only while enabled
            continue;
        }
        callStart(*c);
    }
    startQueue_.erase(startQueue_.begin() + static_cast<std::ptrdiff_t>(kept), startQueue_.end());
    startWaiting_ = kept;
}

void World::runUpdates(unsigned hook) {
    auto& list = hook == kHookUpdate ? updateList_ : (hook == kHookFixedUpdate ? fixedList_ : lateList_);
    // Snapshot the count: components woken during the pass get their first call next time.
    const size_t count = list.size();
    bool sweep = false;
    for (size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(resolve(list[i].slot(), list[i].uid()));
        if (!c || c->destroyed_) {
            sweep = true;
            continue;
        }
        if (!c->enableCalled_) continue;
        if (!c->started_) callStart(*c);
        if (!c->enableCalled_ || c->destroyed_) continue;
        if (hook == kHookUpdate)
            c->update();
        else if (hook == kHookFixedUpdate)
            c->fixedUpdate();
        else
            c->lateUpdate();
    }
    if (sweep)
        std::erase_if(list, [this](const Handle<Component>& h) {
            const Component* c = h.in(*this);
            return !c || c->destroyed_;
        });
}

} // namespace hl
