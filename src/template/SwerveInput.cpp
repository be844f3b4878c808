/*
 * Turns horizontal pointer drags into sideways movement, through a character controller or by
 * shifting the local position of an object its parent carries. Each update reads the pointer,
 * moves, then optionally turns, clamps and applies gravity, passing the drag along in
 * swerveAmount. The start event has to be subscribed in awake, because the component disables
 * itself there and is switched on by that event.
 */
#include "template/SwerveInput.h"

#include <algorithm>
#include <cmath>

#include "core/FieldPress.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "template/Hints.h"
#include "template/SmoothDamp.h"

namespace hatchline {
namespace {
constexpr float kPathSmoothTime = 0.3f;
constexpr float kTurnRate = 5.f;
} // namespace

void SwerveInput::awake() {
    characterController = hl::Handle<hl::CharacterController>(getComponent<hl::CharacterController>());
    UIManager::OnStart().add(this, &SwerveInput::GameStarted);
    // The player stands still until the level starts.
    setEnabled(false);
}

void SwerveInput::onDestroy() {
    // The level events outlive the scene.
    UIManager::OnStart().remove(this, &SwerveInput::GameStarted);
}

void SwerveInput::GameStarted() {
    if (auto* mover = world().findObjectOfType<SwerveInput>()) mover->setEnabled(true);
}

void SwerveInput::start() {
    openHint(hints::Swerve, hints::kShownSeconds);
}

void SwerveInput::update() {
    SwerveHandler();
    Move();
    if (isRotate) {
        if (swerveAmount.x == 0)
            RotateToZero();
        else
            RotateToFinger();
    }
    if (isClampX) ClampPosition();
    if (applyGravity) ApplyGravity();
}

// The press frame only records where the drag begins, so the player doesn't jump to the finger. A
// press at 300 followed by 312 gives a movement of 12, and holding still gives 0. What the press
// landed on decides for the whole drag, even if the pointer later leaves a panel.
void SwerveInput::SwerveHandler() {
    const hl::Input& input = world().input();
    const float pointerX = input.mousePosition().x;
    if (input.getMouseButtonDown(0)) {
        // A press on a panel or a button (the pause panel, its button) is theirs, not a steer.
        steering_ = reachesField(world(), input.mousePosition());
        lastFrameFingerPositionX = pointerX;
    } else if (input.getMouseButton(0)) {
        moveInX = steering_ ? pointerX - lastFrameFingerPositionX : 0;
        lastFrameFingerPositionX = pointerX;
    } else if (input.getMouseButtonUp(0)) {
        moveInX = 0;
    }
    swerveAmount.x = moveInX;
}

// The drag is already a distance per frame, so it isn't scaled by the frame time. Ten pixels at a
// speed of 0.5 and a physics step of 0.02 ask for 0.1 units sideways.
void SwerveInput::Move() {
    const hl::Time& time = world().time();
    // The sideways step is sized by the physics step, not the frame, as the level was tuned.
    const float sideways = swerveAmount.x * speedInXAxis * time.fixedDeltaTime;
    hl::SceneObject& self = object();
    if (isPathFollower) {
        hl::Vec3 target = self.localPosition();
        target.y += sideways;
        self.setLocalPosition(
            smoothDamp(self.localPosition(), target, velocity, kPathSmoothTime, time.deltaTime));
        return;
    }
    if (hl::CharacterController* controller = characterController.get())
        controller->move({sideways, verticalSpeed * time.deltaTime, speedInZAxis * time.deltaTime});
}

// Turns by a share of the remaining angle: a frame of 0.02 seconds covers a tenth of it, so the
// turn slows as it nears the direction.
void SwerveInput::RotateTowards(hl::Vec3 direction) {
    hl::SceneObject& self = object();
    const hl::Quat target = hl::Quat::lookRotation(direction);
    self.setRotation(hl::slerp(self.rotation(), target, world().time().deltaTime * kTurnRate));
}

void SwerveInput::RotateToFinger() {
    const hl::Vec3 position = object().position();
    RotateTowards({swerveAmount.x - position.x, 0, 1});
}

void SwerveInput::RotateToZero() {
    RotateTowards({0, 0, 1});
}

// Runs after Move so that it limits this frame's step. The absolute value keeps the lower bound
// below the upper one, as std::clamp requires: a boundary of -4 still gives -4 to 4.
void SwerveInput::ClampPosition() {
    hl::SceneObject& self = object();
    const float bound = std::abs(clampingBoundaryInX);
    if (isPathFollower) {
        hl::Vec3 local = self.localPosition();
        local.y = std::clamp(local.y, -bound, bound);
        self.setLocalPosition(local);
    } else {
        hl::Vec3 position = self.position();
        position.x = std::clamp(position.x, -bound, bound);
        self.setPosition(position);
    }
}

// Move has already run this frame, so the speed set here takes effect in the next one. Resetting
// it on the ground keeps fall speed from building up.
void SwerveInput::ApplyGravity() {
    const hl::CharacterController* controller = characterController.get();
    if (!controller) return;
    if (controller->isGrounded())
        verticalSpeed = speedInYAxis;
    else
        verticalSpeed -= gravity * world().time().fixedDeltaTime;
}

} // namespace hatchline
