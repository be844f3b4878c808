#pragma once
// Multicast events for the game's static events. Handlers run in subscription order; the
// handlers present when a raise begins are the ones it calls (like a delegate list), except
// that a handler whose component has been destroyed is never called. Adding or removing
// during a raise is safe and takes effect from the next raise.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace hl {

template <class... Args> class Event {
public:
    /// Subscribes a member function of a component (or any Object).
    template <class T> void add(T* owner, void (T::*method)(Args...)) {
        subs_->push_back({AnyHandle(owner), true, key(method), [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    /// Removes the last subscription of this member function on this owner.
    template <class T> void remove(T* owner, void (T::*method)(Args...)) {
        std::string k = key(method);
        AnyHandle h(owner);
        for (auto it = subs_->rbegin(); it != subs_->rend(); ++it)
            if (it->owned && it->owner == h && it->key == k) {
                subs_->erase(std::next(it).base());
                return;
            }
    }
    /// Subscribes a free function; returns an id for `remove`.
    uint64_t add(std::function<void(Args...)> fn) {
        uint64_t id = nextId_++;
        subs_->push_back({AnyHandle(), false, std::to_string(id), std::move(fn)});
        return id;
    }
    void remove(uint64_t id) {
        std::string k = std::to_string(id);
        std::erase_if(*subs_, [&](const Sub& s) { return !s.owned && s.key == k; });
    }
    void clear() { subs_->clear(); }
    size_t count() const { return subs_->size(); }

    void raise(Args... args) {
        auto snapshot = *subs_; // the list as it stands when the raise begins
        for (auto& s : snapshot) {
            if (s.owned && s.owner.empty()) continue; // owner destroyed
            s.fn(args...);
        }
    }

private:
    struct Sub {
        AnyHandle owner;
        bool owned;
        std::string key;
        std::function<void(Args...)> fn;
    };
    template <class M> static std::string key(M method) {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    std::shared_ptr<std::vector<Sub>> subs_ = std::make_shared<std::vector<Sub>>();
    uint64_t nextId_ = 1;
};

} // namespace hl
