// Destruction at the end of the frame or after a delay, and releasing what is gone.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/DueTime.h"

namespace hl {

// A positive delay only records a handle and a due time; otherwise the object joins the queue that
// processDestruction drains. The doomed_ flag on the object keeps a second immediate request from
// queueing it twice.
void World::destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({AnyHandle(&object), time_.time + delay});
        return;
    }
    if (object.doomed_) return;
    object.doomed_ = true;
    doomed_.emplace_back(&object);
}

// Components carry no such flag, so one may be queued twice. The first entry unregisters it, and
// the second handle then resolves to nothing.
void World::destroy(Component& component, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({AnyHandle(&component), time_.time + delay});
        return;
    }
    doomed_.emplace_back(&component);
}

// Due timed requests first pass through destroy into the doomed_ queue. A request made at time 2
// with delay 3 falls due at 5, less the epsilon.
void World::processDestruction() {
    for (auto& t : timedDestroys_)
        if (t.due <= time_.time + kTimeEpsilon) {
            if (Object* o = t.target.resolveIn(*this)) {
                if (auto* so = dynamic_cast<SceneObject*>(o))
                    destroy(*so);
                else if (auto* c = dynamic_cast<Component*>(o))
                    destroy(*c);
            }
            // An empty handle, uid 0, marks the entry for the erase below, also when its target
            // was already gone.
            t.target.reset();
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.target.uid() == 0; });

    while (!doomed_.empty()) {
        // Callbacks may queue more destruction while the batch is walked, so the queue is moved
        // out first. The outer loop repeats until no new requests appear.
        auto batch = std::move(doomed_);
        doomed_.clear();
        for (auto& h : batch) {
            Object* o = h.resolveIn(*this);
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                destroyNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyComponentNow(*c);
        }
    }
}

// Callbacks come first, while the component is still registered and listed; its routines, invokes
// and frame entries go before its memory does.
void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) disableComponent(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    stopRoutinesOf(c);
    cancelInvoke(c, {});
    componentGone(c);
    if (c.listed_) unlistFromFrames(c);
    unregisterObject(c);
    SceneObject& owner = *c.object_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // This drops the owner's pointer to c, so c is not touched afterwards.
    if (it != list.end()) list.erase(it);
    // The mask is rebuilt, not cleared bit by bit, because components can share a bit: with masks
    // 1 and 3, removing the second must leave 1.
    owner.contactListeners_ = 0;
    for (auto& p : list)
        owner.contactListeners_ |= p->listensForContacts();
}

void World::destroyNow(SceneObject& o) {
    // Disable first, then destroy: the subtree's callbacks see a consistent state.
    std::vector<SceneObject*> subtree, next{&o}; // depth first, children in order
    while (!next.empty()) {
        SceneObject* s = next.back();
        next.pop_back();
        subtree.push_back(s);
        // Pushing children in reverse makes the first child pop first: a root with children A and
        // B, where A has child A1, gives root, A, A1, B.
        next.insert(next.end(), s->children_.rbegin(), s->children_.rend());
    }
    for (auto* s : subtree) {
        s->doomed_ = true;
        for (auto& c : s->components_)
            if (c->enableCalled_) disableComponent(*c);
    }
    // The size is read again at each step, since onDestroy may add components to the list.
    for (auto* s : subtree)
        for (size_t i = 0; i < s->components_.size(); ++i) {
            Component& c = *s->components_[i];
            if (c.awoken_ && !c.destroyed_) c.onDestroy();
            c.destroyed_ = true;
        }
    for (auto* s : subtree)
        for (auto& c : s->components_) {
            stopRoutinesOf(*c);
            cancelInvoke(*c, {});
            componentGone(*c);
        }
    // The object leaves its parent's or the root list before releaseTree frees it, so neither
    // keeps a dangling pointer.
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else
        removeRoot(o);
    o.parent_ = nullptr;
    hierarchyChanged();
    releaseTree(o);
}

void World::releaseObject(SceneObject& o) {
    if (!o.parent_) removeRoot(o);
    releaseTree(o);
}

void World::releaseTree(SceneObject& o) {
    // Only the top of a released tree can be a root; releasing a child leaves this list alone.
    for (auto* c : o.children_)
        releaseTree(*c);
    for (auto& c : o.components_) {
        if (c->listed_) unlistFromFrames(*c);
        unregisterObject(*c);
    }
    if (o.movedListed_) std::erase(movedWatched_, &o);
    // The slot is copied while o is alive; resetting owned_[slot] ends the object's life.
    uint32_t slot = o.slot_;
    unregisterObject(o);
    hierarchyChanged();
    if (slot < owned_.size()) owned_[slot].reset();
}

} // namespace hl
