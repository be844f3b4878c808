#pragma once
// Swerve steering of a template level's player: horizontal drags steer it sideways while it
// runs forward (or while a parent carries it along a path). Disabled until the level starts.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace hl {
class CharacterController;
}

namespace hatchline {

class SwerveInput : public hl::ComponentBase<SwerveInput> {
  public:
    hl::Handle<hl::CharacterController> characterController;
    /// Pointer x in pixels at the previous frame.
    float lastFrameFingerPositionX = 0;
    /// Pointer x movement in pixels since the previous frame.
    float moveInX = 0;
    /// Only x is used.
    hl::Vec3 swerveAmount;
    bool isRotate = false;
    bool isClampX = false;
    float clampingBoundaryInX = 0;
    /// Sideways speed per pixel of drag.
    float speedInXAxis = 0;
    /// Vertical speed given while grounded.
    float speedInYAxis = 0;
    /// Forward speed.
    float speedInZAxis = 0;
    bool applyGravity = false;
    float gravity = 9.8f;
    float verticalSpeed = 0;
    /// Carried along a path by the parent: sideways is the local y axis, no controller moves.
    bool isPathFollower = false;
    /// Smoothing state of the path-follower mode.
    hl::Vec3 velocity;

    /// Level start: enables the scene's swerve mover.
    void GameStarted();
    float SwerveAmount() const { return swerveAmount.x; }
    void SwerveHandler();
    void RotateToFinger();
    void RotateToZero();
    void ClampPosition();
    void ApplyGravity();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(characterController); }

  private:
    void Move();
    void RotateTowards(hl::Vec3 direction);

    bool steering_ = false; // the press went down on the field
};

} // namespace hatchline
