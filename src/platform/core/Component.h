#pragma once
// Components: behaviour attached to a scene object, with the engine's lifecycle.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MethodKey.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace hl {

class Collider;
class World;

namespace detail {
int componentTypeId(const std::type_info& type);
} // namespace detail

/// Lists the reference fields of a component, for the copy's remapping and for dumps.
class RefVisitor {
  public:
    virtual ~RefVisitor() = default;
    virtual void visit(AnyHandle& ref) = 0;
    template <class T> void operator()(Handle<T>& h) { visit(h); }
    template <class T> void operator()(std::vector<Handle<T>>& list) {
        for (auto& h : list)
            visit(h);
    }
    template <class A, class B, class... Rest> void operator()(A& a, B& b, Rest&... rest) {
        (*this)(a);
        (*this)(b);
        ((*this)(rest), ...);
    }
};

/// Which per-step hooks a component class overrides; idle components cost nothing per frame.
/// kHookStart: the class has a first frame of its own (`start`); the others need no place in the
/// first-frame queue.
enum HookFlags : unsigned {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
    kPerFrameHooks = 7,
    kHookStart = 8,
};
/// Which contact callbacks a component class overrides: a contact calls only those that listen.
enum ContactFlags : unsigned {
    kHearsTriggerEnter = 1,
    kHearsTriggerStay = 2,
    kHearsTriggerExit = 4,
    kHearsCollisionEnter = 8,
    kHearsCollisionExit = 16,
    kHearsAllContacts = 31,
};

class Component : public Object {
  public:
    Component() = default;
    /// Copies (template copies) take the enabled flag and field values, never the lifecycle state.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Handle<SceneObject> objectHandle() const { return Handle<SceneObject>(object_); }
    World& world() const { return object_->world(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Shortcuts to the object.
    const std::string& name() const { return object_->name; }
    template <class T> T* getComponent() const { return object_->getComponent<T>(); }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        return object_->getComponentInChildren<T>(includeInactive);
    }
    template <class T> T* getComponentInParent() const { return object_->getComponentInParent<T>(); }

    // --- lifecycle hooks
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics callbacks (components of both objects of a contact get them).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collider& /*other*/) {}
    virtual void onCollisionExit(Collider& /*other*/) {}
    /// A pointer press whose ray from the main camera first hits this object's collider.
    virtual void onMouseDown() {}

    virtual void visitRefs(RefVisitor& /*visit*/) {}
    virtual std::unique_ptr<Component> clone() const = 0;
    // Classes not made through ComponentBase keep their first frame.
    virtual unsigned hooks() const { return kHookStart; }
    /// The trigger and collision callbacks the class overrides, as ContactFlags (unknown classes
    /// hear them all).
    virtual unsigned contactCallbacks() const { return kHearsAllContacts; }
    unsigned listensForContacts() const {
        if (contactHooks_ < 0) contactHooks_ = static_cast<int>(contactCallbacks());
        return static_cast<unsigned>(contactHooks_);
    }

    // --- timed routines (stop with the component's destruction or its object's deactivation)
    /// Starts a routine on this component; its first segment runs at once.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // --- delayed calls, keyed by member function
    template <class T> void invoke(void (T::*method)(), float delay) {
        scheduleInvoke(
            MethodKey(method), [method](Component& c) { (static_cast<T&>(c).*method)(); }, delay, -1.f);
    }
    template <class T> void invokeRepeating(void (T::*method)(), float delay, float period) {
        scheduleInvoke(
            MethodKey(method), [method](Component& c) { (static_cast<T&>(c).*method)(); }, delay, period);
    }
    template <class T> void cancelInvoke(void (T::*method)()) { cancelInvokeKey(MethodKey(method)); }
    void cancelInvoke() { cancelInvokeKey({}); }
    template <class T> bool isInvoking(void (T::*method)()) const { return isInvokingKey(MethodKey(method)); }
    bool isInvoking() const { return isInvokingKey({}); }

    /// Small dense id of the component's class, for remembered casts.
    int typeId() const {
        if (typeId_ < 0) typeId_ = detail::componentTypeId(typeid(*this));
        return typeId_;
    }

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

  private:
    friend class World;
    friend class SceneObject;
    void scheduleInvoke(MethodKey key, std::function<void(Component&)> fn, float delay, float period);
    void cancelInvokeKey(MethodKey key); // empty key: all
    bool isInvokingKey(MethodKey key) const;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool queuedForStart_ = false;
    // The per-frame lists it overrides (HookFlags, known from its awake) and those it is on.
    uint8_t hookBits_ = 0;
    uint8_t listed_ = 0;
    // Its place on the per-frame lists: the order in which the components woke.
    uint64_t wakeOrder_ = 0;
    mutable int typeId_ = -1;
    mutable int contactHooks_ = -1;
    // Hosted routines and delayed calls still live, so that stopping or cancelling all of a
    // component's (every deactivation and destruction does) skips the world's lists when none.
    mutable int liveRoutines_ = 0;
    mutable int liveInvokes_ = 0;
};

/// Base for concrete components: supplies the copy and the hook flags.
template <class Derived, class Base = Component> class ComponentBase : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned contactCallbacks() const override {
        using Callback = void (Component::*)(Collider&);
        unsigned h = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::onTriggerEnter), Callback>) h |= kHearsTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&Derived::onTriggerStay), Callback>) h |= kHearsTriggerStay;
        if constexpr (!std::is_same_v<decltype(&Derived::onTriggerExit), Callback>) h |= kHearsTriggerExit;
        if constexpr (!std::is_same_v<decltype(&Derived::onCollisionEnter), Callback>)
            h |= kHearsCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&Derived::onCollisionExit), Callback>)
            h |= kHearsCollisionExit;
        return h;
    }
    unsigned hooks() const override {
        unsigned h = Base::hooks() & ~kHookStart;
        if constexpr (!std::is_same_v<decltype(&Derived::start), void (Component::*)()>) h |= kHookStart;
        if constexpr (!std::is_same_v<decltype(&Derived::update), void (Component::*)()>) h |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::fixedUpdate), void (Component::*)()>)
            h |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::lateUpdate), void (Component::*)()>)
            h |= kHookLateUpdate;
        return h;
    }
};

namespace detail {
// Per target class: for each component type id, the offset of the cast, or one of these.
constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN, kCastFails = PTRDIFF_MIN + 1;
template <class T> struct CastTable { static inline std::vector<std::ptrdiff_t> offsets; };

// The first cast of a class to T: asked of dynamic_cast once, then remembered. Kept out of line
// so that the remembered answer, asked thousands of times a frame, costs a few instructions.
template <class T> [[gnu::noinline]] T* learnCast(Component* c, size_t id) {
    auto& table = CastTable<T>::offsets;
    if (id >= table.size()) table.resize(id + 1, kCastUnknown);
    T* t = dynamic_cast<T*>(c);
    table[id] = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kCastFails;
    return t;
}

// The offset from a component to its T part is the same for every object of one class.
template <class T> T* castComponent(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const auto& table = CastTable<T>::offsets;
        const auto id = static_cast<size_t>(c->typeId());
        if (id < table.size()) {
            const std::ptrdiff_t offset = table[id];
            if (offset == kCastFails) return nullptr;
            if (offset != kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        }
        return learnCast<T>(c, id);
    }
}
} // namespace detail

} // namespace hl
