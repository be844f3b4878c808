#pragma once
// Rigid bodies: objects that the physics moves by velocity, forces and gravity.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace hl {

class Collider;

/// How addForce reads its vector.
enum class ForceMode {
    Force,          ///< mass-scaled, spread over the next step
    Acceleration,   ///< spread over the next step, whatever the mass
    Impulse,        ///< mass-scaled, at once
    VelocityChange, ///< at once, whatever the mass
};

/// A body moves only the object it is on, once per physics step while it is enabled, on an
/// active object and not kinematic. Its non-trigger colliders rest on static non-trigger
/// colliders (those without a moving body of their own) outside its own object tree.
class Rigidbody : public ComponentBase<Rigidbody> {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);

    float mass = 1;
    /// Share of the velocity lost per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// World units per second.
    Vec3 velocity;
    /// World axis times radians per second.
    Vec3 angularVelocity;

    bool isKinematic() const { return kinematic_; }
    /// A kinematic body is moved only by its transform. Switching re-registers the colliders
    /// attached to this body: their contacts end at the next step and begin again after.
    void setKinematic(bool kinematic);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A push away from `position` (lowered by `upwardsModifier` for the direction only, which
    /// lifts what it throws), of `force` at the centre falling off linearly to 0 at `radius`
    /// and nothing beyond. Measured to this body's object position.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    /// The same, for a caller that already knows where this body's object is (`at`): pushes
    /// many bodies without working out each one's position again.
    void addExplosionForceAt(Vec3 at, float force, Vec3 position, float radius, float upwardsModifier = 0,
                             ForceMode mode = ForceMode::Force);
    /// True when the last step pushed one of its colliders out of a static collider (kept while
    /// the body sleeps).
    bool touchedGround() const { return grounded_; }
    /// A body that has lain still for half a second sleeps: the steps leave it where it lies and
    /// cost nothing until it wakes. A velocity, spin or force given to it, a move of its object, a
    /// switch of kinematic, or a collider it could rest on moving, appearing or going where it lies
    /// wakes it.
    bool isSleeping() const { return sleeping_; }
    void wakeUp() { wake(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    void wake() {
        sleeping_ = false;
        stillSteps_ = 0;
    }
    Vec3 pendingAcceleration_; // from Force and Acceleration, used up by the next step
    bool kinematic_ = false;
    bool grounded_ = false;
    bool sleeping_ = false;
    int stillSteps_ = 0;     // steps in a row below the sleep speeds
    uint64_t sleepPose_ = 0; // its object's transform stamp when it fell asleep
    bool listed_ = false;    // in the physics' list of bodies; a copy starts unlisted
    // The colliders at and below its object, while the world's hierarchy version and the
    // physics' count of collider changes are these.
    std::vector<Collider*> colliders_;
    uint64_t collidersHierarchy_ = 0, collidersVersion_ = 0;
};

} // namespace hl
