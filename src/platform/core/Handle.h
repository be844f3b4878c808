#pragma once
// Weak handles. Every reference the game holds to an object or component is a handle that
// reads empty once its target is destroyed; dereferencing an empty handle throws, so a use
// of a dead target cannot go unnoticed.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace hl {

class World;

/// Base of everything a handle can point at (scene objects and components).
class Object {
  public:
    Object() = default;
    // Copies (template copies) get their own registry entry.
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint32_t registrySlot() const { return slot_; }
    uint64_t uid() const { return uid_; }

  private:
    friend class World;
    uint32_t slot_ = UINT32_MAX;
    uint64_t uid_ = 0;
};

namespace detail {
/// One slot of a world's registry: the object and the id it was registered under.
struct RegistryEntry {
    Object* object = nullptr;
    uint64_t uid = 0;
};
/// The current world's registry, kept by the world, so that a handle resolves without a call.
struct RegistryView {
    const RegistryEntry* entries = nullptr;
    std::size_t size = 0;
};
inline RegistryView g_currentRegistry;
} // namespace detail

class DeadHandleError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// Untyped handle: a registry slot plus the unique id of the object that held it.
class AnyHandle {
  public:
    AnyHandle() = default;
    explicit AnyHandle(const Object* o) {
        if (o) {
            slot_ = o->registrySlot();
            uid_ = o->uid();
        }
    }
    /// Resolves against the current world; nullptr once destroyed.
    Object* resolve() const {
        const detail::RegistryView& r = detail::g_currentRegistry;
        if (slot_ >= r.size) return nullptr;
        const detail::RegistryEntry& e = r.entries[slot_];
        return e.uid == uid_ ? e.object : nullptr;
    }
    /// Resolves against `world`, for code that has its world at hand.
    Object* resolveIn(const World& world) const;
    bool empty() const { return resolve() == nullptr; }
    uint64_t uid() const { return uid_; }
    uint32_t slot() const { return slot_; }
    void reset() { *this = AnyHandle(); }
    /// Points this handle at another object (used when a copy remaps its references).
    void rebind(const Object* o) { *this = AnyHandle(o); }
    bool operator==(const AnyHandle& o) const { return uid_ == o.uid_; }

  protected:
    uint32_t slot_ = UINT32_MAX;
    uint64_t uid_ = 0; // ids are unique over the whole process, so stale handles never match
};

template <class T> class Handle : public AnyHandle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : AnyHandle(p) {}
    Handle(T& p) : AnyHandle(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o) : AnyHandle(o.get()) {
        slot_ = o.slot();
        uid_ = o.uid();
    }

    T* get() const { return static_cast<T*>(resolve()); }
    /// The target in `world`, or nullptr.
    T* in(const World& world) const { return static_cast<T*>(resolveIn(world)); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return uid_ == o.uid_; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throw DeadHandleError("use of a destroyed or missing object through a handle");
        return *p;
    }
};

/// Checked downcast of a handle (empty when the target is not a T).
template <class T, class U> Handle<T> handleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

} // namespace hl
