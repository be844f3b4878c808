/*
 * Holds a body's state and passes its life cycle and changes on to the world's Physics. Forces
 * either change the velocity at once or gather in pendingAcceleration_ for the next step. Enabling
 * wakes the body before adding it to the physics, and disabling removes it again.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace hl {

// Copies the settings and motion only. Pending acceleration, ground contact, sleep state, list
// membership and the collider cache start at their defaults, since they belong to the original's
// place in the physics.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentBase<Rigidbody>(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag),
      useGravity(o.useGravity), velocity(o.velocity), angularVelocity(o.angularVelocity),
      kinematic_(o.kinematic_) {}

void Rigidbody::awake() {
    // Colliders at and below this object now belong to this body.
    Physics::of(world()).bodyAppeared(*this);
}

void Rigidbody::onEnable() {
    wake();
    Physics::of(world()).addBody(*this);
}

void Rigidbody::onDisable() {
    if (Physics* p = world().staticsIfAny<Physics>()) p->removeBody(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    wake();
    // Whether its colliders hold bodies up changed with it.
    if (Physics* p = world().staticsIfAny<Physics>()) p->supportsUnsure_ = true;
    // Before awake, or on an inactive object, there is nothing to re-register.
    if (!hasAwoken() || !object().activeInHierarchy()) return;
    if (Physics* p = world().staticsIfAny<Physics>()) p->reregisterAttachedTo(*this);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
    case ForceMode::Force:
        pendingAcceleration_ += force / m;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        velocity += force / m;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    addExplosionForceAt(object().position(), force, position, radius, upwardsModifier, mode);
}

void Rigidbody::addExplosionForceAt(Vec3 at, float force, Vec3 position, float radius, float upwardsModifier,
                                    ForceMode mode) {
    const Vec3 away = at - position;
    const float dist = away.length();
    if (radius > 0 && dist > radius) return;
    // With radius 10, a body 2.5 away gets a share of 0.75, so a force of 100 pushes with 75. A
    // radius of 0 or less means full force at any distance.
    float share = radius > 0 ? 1.f - dist / radius : 1.f;
    // Without a lift the direction is the distance's own (the same arithmetic as normalising).
    Vec3 dir = upwardsModifier == 0 ? (dist > 1e-5f ? away / dist : Vec3{})
                                    : (at - (position - Vec3::up() * upwardsModifier)).normalized();
    if (dir.sqrLength() == 0) dir = Vec3::up(); // at the very centre: straight up
    addForce(dir * (force * share), mode);
}

} // namespace hl
