/*
 * Colliders join the physics table on enable and leave it on disable, while their shapes are
 * worked out on request from the object's current pose. placeShape places an upright capsule
 * directly and sends the other kinds through shapeForm, then adds the position. One counter shared
 * by all colliders records field assignments.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hl {

namespace {
// Relaxed: only its moving on matters, and each world reads it on its own thread.
std::atomic<uint64_t> g_fieldStamp{0};
} // namespace

uint64_t Collider::fieldStamp() {
    return g_fieldStamp.load(std::memory_order_relaxed);
}

void Collider::noteFieldChange() {
    g_fieldStamp.fetch_add(1, std::memory_order_relaxed);
}

void Collider::onEnable() {
    Physics::of(world()).add(*this);
}

void Collider::onDisable() {
    // With no Physics in the world there is no table to leave.
    if (Physics* p = world().staticsIfAny<Physics>()) p->remove(*this);
}

Shape Collider::worldShape() const {
    return placeShape(geometry(), placementOf(object()));
}

Aabb Collider::bounds() const {
    return hl::bounds(worldShape());
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>();
}

Placement placementOf(const SceneObject& object) {
    return {object.position(), object.rotation(), object.lossyScale()};
}

ShapeForm shapeForm(const ColliderGeometry& g, const Quat& rotation, Vec3 scale) {
    switch (g.kind) {
    case ColliderGeometry::Kind::Sphere:
        return sphereForm(rotation, scale, g.center, g.radius);
    case ColliderGeometry::Kind::Capsule:
        return capsuleForm(rotation, scale, g.center, g.radius, g.height, g.axis);
    default:
        // An upright capsule would come out as a box here, so placeShape takes it first.
        return boxForm(rotation, scale, g.center, g.size);
    }
}

Shape placeShape(const ColliderGeometry& g, const Placement& at) {
    if (g.kind == ColliderGeometry::Kind::UprightCapsule) {
        // The centre turns with the object; the capsule itself stays upright.
        Placement upright{at.position + at.rotation * scale(at.scale, g.center), Quat::identity(), at.scale};
        // The position already holds the centre, so the local one is zero. A centre of (0, 1, 0)
        // at scale 2, rolled 90 degrees about z, lands 2 units sideways.
        return placeCapsule(upright, Vec3{}, g.radius, g.height, 1);
    }
    Shape shape;
    Aabb box;
    place(shapeForm(g, at.rotation, at.scale), at.position, shape, box);
    return shape;
}

} // namespace hl
