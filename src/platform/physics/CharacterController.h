#pragma once
// The character controller: an upright capsule moved by script, sliding along what it meets.
#include "platform/physics/Collider.h"

namespace hl {

/// Sides of the capsule that touched something during the last move.
enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4
};

/// A capsule that stays upright whatever its object's rotation. It is also an ordinary
/// non-trigger collider for contacts and queries. It is blocked by the enabled non-trigger
/// colliders on layers that touch its own, other than those of its own object tree.
class CharacterController : public ComponentBase<CharacterController, Collider> {
  public:
    ColliderField<Vec3> center;
    ColliderField<float> radius = 0.5f;
    ColliderField<float> height = 2.f;
    /// Steepest ground, in degrees, that counts as standing on something.
    float slopeLimit = 45;

    /// Moves the object by `motion` (world units), sliding along what blocks it; returns the
    /// sides that touched. Long moves go in steps of at most half the radius, so thin walls
    /// hold.
    unsigned move(Vec3 motion);
    /// Walks at `speed` (world units per second; its y is ignored) for this frame or step,
    /// with a fall of its own under gravity; returns isGrounded().
    bool simpleMove(Vec3 speed);

    /// The last move ended standing on something.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    unsigned collisionFlags() const { return flags_; }
    /// How fast the last move really went.
    Vec3 velocity() const { return velocity_; }

    ColliderGeometry geometry() const override {
        return {ColliderGeometry::Kind::UprightCapsule, center, {}, radius, height, 1};
    }

  private:
    unsigned flags_ = kCollidedNone;
    Vec3 velocity_;
    float fallSpeed_ = 0;
};

} // namespace hl
