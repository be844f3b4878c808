/*
 * Steers the player with the on-screen stick. awake() subscribes to the level start and switches
 * the component off; GameStarted() switches it on, and from then on each update moves, turns and
 * animates from the same two stick values. A missing stick reads as centred, so the player then
 * simply stands idle.
 */
#include "template/JoystickControl.h"

#include "flow/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/misc/Joystick.h"
#include "platform/physics/CharacterController.h"
#include "template/Hints.h"

namespace hatchline {
namespace {
// These must match the names of the animator's bool parameters.
constexpr char kIdle[] = "Idle";
constexpr char kWalk[] = "Walk";
} // namespace

void JoystickControl::awake() {
    characterController = hl::Handle<hl::CharacterController>(getComponent<hl::CharacterController>());
    UIManager::OnStart().add(this, &JoystickControl::GameStarted);
    // The player stands still until the level starts.
    setEnabled(false);
}

// Pairs with the add in awake(); without it the event would keep calling a destroyed component.
void JoystickControl::onDestroy() {
    // The level events outlive the scene.
    UIManager::OnStart().remove(this, &JoystickControl::GameStarted);
}

void JoystickControl::GameStarted() {
    if (auto* mover = world().findObjectOfType<JoystickControl>()) mover->setEnabled(true);
}

void JoystickControl::start() {
    // A tagged object without a Joystick component leaves the handle empty, which the two axis
    // readers treat as 0.
    if (hl::SceneObject* stick = world().findWithTag(joystickTag))
        screenJoystick = hl::Handle<hl::Joystick>(stick->getComponent<hl::Joystick>());
    openHint(hints::DragAndMove, hints::kShownSeconds);
}

float JoystickControl::horizontal() const {
    const hl::Joystick* stick = screenJoystick.get();
    return stick ? stick->horizontal() : 0;
}

float JoystickControl::vertical() const {
    const hl::Joystick* stick = screenJoystick.get();
    return stick ? stick->vertical() : 0;
}

void JoystickControl::update() {
    SetPosition();
    SetRotation();
    SetAnimation();
}

void JoystickControl::SetPosition() {
    hl::CharacterController* controller = characterController.get();
    if (!controller) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: 5 units a second at
    // 0.02 s a frame is 0.1 unit.
    const float step = movSpeed * world().time().deltaTime;
    controller->move(hl::Vec3{horizontal(), 0, vertical()} * step);
}

void JoystickControl::SetRotation() {
    const float h = horizontal(), v = vertical();
    // A centred stick has no direction to look along, so the last facing is kept.
    if (h == 0 && v == 0) return;
    hl::SceneObject& self = object();
    const hl::Quat facing = hl::Quat::lookRotation({h, 0, v});
    // Turns by a limited angle per frame: at 360 degrees a second and 0.02 s, at most 7.2 degrees.
    self.setRotation(hl::rotateTowards(self.rotation(), facing, rotSpeed * world().time().deltaTime));
}

void JoystickControl::SetAnimation() {
    hl::Animator* animator = getComponentInChildren<hl::Animator>();
    if (!animator) return;
    if (horizontal() != 0 || vertical() != 0) {
        // The old flag is cleared before the new one is set, so the two are not true together.
        animator->setBool(kIdle, false);
        animator->setBool(kWalk, true);
    } else {
        animator->setBool(kWalk, false);
        animator->setBool(kIdle, true);
    }
}

} // namespace hatchline
