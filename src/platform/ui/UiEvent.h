#pragma once
// Listener lists of interface widgets (a button's click, a scrollbar's value change).
//
// Two kinds of listener: a member function bound to a component, which a template copy keeps
// and points at the copied component when it lies inside the copied tree (the copy remaps it
// through visitRefs), and a plain function, which belongs to the original alone and is not
// copied (its captures cannot be remapped). A bound listener whose component is destroyed is
// skipped. Listeners run in the order added; an invoke calls the listeners present when it
// began, so removing them from inside a listener takes effect from the next invoke.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MethodKey.h"

namespace hl {

template <class... Args> class UiEvent {
  public:
    UiEvent() = default;
    UiEvent(const UiEvent& o) { copyBound(o); }
    UiEvent& operator=(const UiEvent& o) {
        if (this != &o) {
            listeners_.clear();
            copyBound(o);
        }
        return *this;
    }

    /// Calls `method` on `target`; kept by template copies.
    template <class T> void addListener(T& target, void (T::*method)(Args...)) {
        Listener l;
        l.target = AnyHandle(&target);
        l.key = MethodKey(method);
        l.bound = [method](Object& o, Args... a) { (static_cast<T&>(o).*method)(a...); };
        listeners_.push_back(std::move(l));
    }
    /// Calls `fn`; returns an id for removeListener. Not kept by template copies.
    uint64_t addListener(std::function<void(Args...)> fn) {
        const uint64_t id = nextId_++;
        Listener l;
        l.id = id;
        l.fn = std::move(fn);
        listeners_.push_back(std::move(l));
        return id;
    }
    void removeListener(uint64_t id) {
        std::erase_if(listeners_, [&](const Listener& l) { return !l.bound && l.id == id; });
    }
    template <class T> void removeListener(T& target, void (T::*method)(Args...)) {
        AnyHandle h(&target);
        const MethodKey k(method);
        std::erase_if(listeners_, [&](const Listener& l) { return l.bound && l.target == h && l.key == k; });
    }
    /// Removes every listener, bound ones included.
    void removeAllListeners() { listeners_.clear(); }

    void invoke(Args... args) {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (l.bound) {
                if (Object* o = l.target.resolve()) l.bound(*o, args...);
            } else {
                l.fn(args...);
            }
        }
    }

    /// Lists the bound targets, for the owner's visitRefs.
    void visitRefs(RefVisitor& visit) {
        for (Listener& l : listeners_)
            if (l.bound) visit.visit(l.target);
    }

  private:
    struct Listener {
        AnyHandle target;
        MethodKey key;
        std::function<void(Object&, Args...)> bound;
        uint64_t id = 0;
        std::function<void(Args...)> fn;
    };
    void copyBound(const UiEvent& o) {
        for (const Listener& l : o.listeners_)
            if (l.bound) listeners_.push_back(l);
        nextId_ = o.nextId_;
    }

    std::vector<Listener> listeners_;
    uint64_t nextId_ = 1;
};

} // namespace hl
