#pragma once
// Multicast events for the game's static events and components' own events. Handlers run in
// subscription order; the handlers present when a raise begins are the ones it calls (like a
// delegate list), except that a handler whose component has been destroyed is never called.
// Adding or removing during a raise is safe and takes effect from the next raise.
//
// A copy (a component's, when a template is copied) has a list of its own: it keeps the
// member-function subscriptions, which the owner's visitRefs points at the copied components,
// and drops the plain functions, whose captures cannot be remapped.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MethodKey.h"

namespace hl {

template <class... Args> class Event {
  public:
    Event() = default;
    Event(const Event& o) { copyOwned(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            subs_.clear();
            copyOwned(o);
        }
        return *this;
    }

    /// Subscribes a member function of a component (or any Object).
    template <class T> void add(T* owner, void (T::*method)(Args...)) {
        Sub s;
        s.owner = AnyHandle(owner);
        s.owned = true;
        s.key = MethodKey(method);
        s.bound = [method](Object& o, Args... a) { (static_cast<T&>(o).*method)(a...); };
        pruneWhenGrown();
        subs_.push_back(std::move(s));
    }
    /// Removes the last subscription of this member function on this owner.
    template <class T> void remove(T* owner, void (T::*method)(Args...)) {
        const MethodKey k(method);
        AnyHandle h(owner);
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->owned && it->owner == h && it->key == k) {
                subs_.erase(std::next(it).base());
                return;
            }
    }
    /// Subscribes a free function; returns an id for `remove`.
    uint64_t add(std::function<void(Args...)> fn) {
        const uint64_t id = nextId_++;
        Sub s;
        s.id = id;
        s.fn = std::move(fn);
        pruneWhenGrown();
        subs_.push_back(std::move(s));
        return id;
    }
    void remove(uint64_t id) {
        std::erase_if(subs_, [&](const Sub& s) { return !s.owned && s.id == id; });
    }
    void clear() { subs_.clear(); }
    size_t count() const { return subs_.size(); }

    void raise(Args... args) {
        const std::vector<Sub> snapshot = subs_; // the list as it stands when the raise begins
        for (const Sub& s : snapshot) {
            if (!s.owned) {
                s.fn(args...);
            } else if (Object* o = s.owner.resolve()) {
                s.bound(*o, args...);
            }
        }
        pruneDead();
    }

    /// Lists the subscribed owners, for the owning component's visitRefs.
    template <class Visitor> void visitRefs(Visitor& visit) {
        for (Sub& s : subs_)
            if (s.owned) visit.visit(s.owner);
    }

  private:
    struct Sub {
        AnyHandle owner;
        bool owned = false;
        MethodKey key;
        std::function<void(Object&, Args...)> bound;
        uint64_t id = 0;
        std::function<void(Args...)> fn;
    };
    // A static event outlives the components of every level that subscribed to it: their
    // subscriptions go when they are found dead, at a raise or once the list has doubled.
    void pruneDead() {
        std::erase_if(subs_, [](const Sub& s) { return s.owned && !s.owner.resolve(); });
        pruneAt_ = std::max<size_t>(16, subs_.size() * 2);
    }
    void pruneWhenGrown() {
        if (subs_.size() >= pruneAt_) pruneDead();
    }
    void copyOwned(const Event& o) {
        for (const Sub& s : o.subs_)
            if (s.owned) subs_.push_back(s);
        nextId_ = o.nextId_;
    }

    std::vector<Sub> subs_;
    uint64_t nextId_ = 1;
    size_t pruneAt_ = 16;
};

} // namespace hl
