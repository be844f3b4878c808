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
    wakeForFrames(c);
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
            wakeForFrames(*c);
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
    if (c.hookBits_ & ~c.listed_ & kPerFrameHooks) listForFrames(c);
    if (c.queuedForStart_) startWaitingReenabled_ = true;
    // A class without a first frame of its own has started once enabled: most of the interface
    // and the looks, which would otherwise wait in the queue while their objects are put away.
    if (!c.started_ && !(c.hookBits_ & kHookStart)) c.started_ = true;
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

void World::wakeForFrames(Component& c) {
    c.hookBits_ = static_cast<uint8_t>(c.hooks());
    c.wakeOrder_ = ++wakeCount_;
}

void World::listForFrames(Component& c) {
    for (unsigned hook : {kHookUpdate, kHookFixedUpdate, kHookLateUpdate}) {
        if (!(c.hookBits_ & hook) || (c.listed_ & hook)) continue;
        c.listed_ = static_cast<uint8_t>(c.listed_ | hook);
        auto& list = frameList(hook);
        // Newly woken components go last; one enabled again takes back its place.
        auto at = list.end();
        if (!list.empty() && list.back().order > c.wakeOrder_)
            at = std::upper_bound(list.begin(), list.end(), c.wakeOrder_,
                                  [](uint64_t order, const Listed& e) { return order < e.order; });
        const auto index = static_cast<size_t>(at - list.begin());
        list.insert(at, Listed{c.wakeOrder_, &c});
        if (walkedHook_ == hook) {
            // During the walk: a component that woke before it gets its call in this pass if its
            // place is still ahead; one that woke during it waits for the next pass.
            if (index < walkEnd_) ++walkEnd_;
            if (index <= walkAt_) ++walkAt_;
        }
    }
}

void World::unlistFromFrames(Component& c) {
    for (unsigned hook : {kHookUpdate, kHookFixedUpdate, kHookLateUpdate}) {
        if (!(c.listed_ & hook)) continue;
        auto& list = frameList(hook);
        for (auto& e : list)
            if (e.component == &c) e.component = nullptr;
        if (walkedHook_ != hook) std::erase_if(list, [](const Listed& e) { return !e.component; });
    }
    c.listed_ = 0;
}

void World::runUpdates(unsigned hook) {
    auto& list = frameList(hook);
    // Components woken during the pass get their first call next time.
    walkedHook_ = hook;
    walkEnd_ = list.size();
    struct WalkEnds {
        unsigned& hook;
        ~WalkEnds() { hook = 0; }
    } ends{walkedHook_};
    bool sweep = false;
    for (walkAt_ = 0; walkAt_ < walkEnd_; ++walkAt_) {
        Component* c = list[walkAt_].component;
        if (!c || !c->enableCalled_ || c->destroyed_) {
            sweep = true;
            continue;
        }
        if (!c->started_) callStart(*c);
        if (!c->enableCalled_ || c->destroyed_) continue;
        if (hook == kHookUpdate)
            c->update();
        else if (hook == kHookFixedUpdate)
            c->fixedUpdate();
        else
            c->lateUpdate();
    }
    walkedHook_ = 0;
    // Those disabled stay listed until here, so that one enabled again during the walk is not
    // listed twice.
    if (sweep)
        std::erase_if(list, [hook](const Listed& e) {
            Component* c = e.component;
            if (c && c->enableCalled_ && !c->destroyed_) return false;
            if (c) c->listed_ = static_cast<uint8_t>(c->listed_ & ~hook);
            return true;
        });
}

} // namespace hl
