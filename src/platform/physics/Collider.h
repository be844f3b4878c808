#pragma once
// Collider components: a shape placed by its object's transform, taking part in contacts,
// trigger callbacks and queries while it is enabled and its object is active.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/Shapes.h"

namespace hl {

class Rigidbody;

/// A collider field that says when it changes: every assignment moves
/// Collider::fieldStamp() on, so the physics learns that no collider's own fields changed
/// without asking each collider. Reads see the value itself.
template <class T> class ColliderField {
  public:
    ColliderField() = default;
    ColliderField(const T& value) : value_(value) {}
    ColliderField(const ColliderField&) = default;
    ColliderField& operator=(const T& value);
    ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

  private:
    T value_{};
};

/// What a collider's own fields say about its shape, before its object's transform.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, UprightCapsule };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2;
    int axis = 1;
    bool operator==(const ColliderGeometry&) const = default;
};

/// Base of every collider. A disabled collider, or one on an inactive object, takes part in
/// nothing.
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}

    /// A trigger raises trigger callbacks and never blocks bodies or characters.
    ColliderField<bool> isTrigger = false;

    /// Moves on whenever a field of any collider (shape, centre, trigger) is assigned.
    static uint64_t fieldStamp();
    static void noteFieldChange();

    virtual ColliderGeometry geometry() const = 0;
    /// The shape where the object stands now.
    Shape worldShape() const;
    /// World-space bounds of that shape.
    Aabb bounds() const;
    /// The nearest rigid body on this object or above it, or nullptr.
    Rigidbody* attachedRigidbody() const;

  protected:
    // Registration follows the component's own enable and disable calls, which the engine
    // makes on enabling, on activation changes and before destruction.
    void onEnable() final;
    void onDisable() final;

  private:
    friend class Physics;
    int proxy_ = -1; // slot in the physics table while registered
};

/// The shape of `geometry` placed by `at`.
Shape placeShape(const ColliderGeometry& geometry, const Placement& at);
/// The shape of `geometry` on an object turned by `rotation` and scaled by `scale`, apart from
/// its position. Not for an upright capsule, whose centre turns with the object but not its shape.
ShapeForm shapeForm(const ColliderGeometry& geometry, const Quat& rotation, Vec3 scale);
/// Where an object is in the world, in the form the shapes take.
Placement placementOf(const SceneObject& object);

/// A box of `size`, centred at `center` in its object's space; rotation and scale apply.
class BoxCollider : public ComponentBase<BoxCollider, Collider> {
  public:
    ColliderField<Vec3> center;
    ColliderField<Vec3> size = Vec3{1, 1, 1};
    ColliderGeometry geometry() const override { return {ColliderGeometry::Kind::Box, center, size}; }
};

/// A ball; scale grows the radius by its largest component.
class SphereCollider : public ComponentBase<SphereCollider, Collider> {
  public:
    ColliderField<Vec3> center;
    ColliderField<float> radius = 0.5f;
    ColliderGeometry geometry() const override {
        return {ColliderGeometry::Kind::Sphere, center, {}, radius};
    }
};

/// A capsule of `height` end to end (caps included) along local axis `direction` (0 x,
/// 1 y, 2 z).
class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
  public:
    ColliderField<Vec3> center;
    ColliderField<float> radius = 0.5f;
    ColliderField<float> height = 2.f;
    ColliderField<int> direction = 1;
    ColliderGeometry geometry() const override {
        return {ColliderGeometry::Kind::Capsule, center, {}, radius, height, direction};
    }
};

template <class T> ColliderField<T>& ColliderField<T>::operator=(const T& value) {
    value_ = value;
    Collider::noteFieldChange();
    return *this;
}

} // namespace hl
