/*
 * Both moves end in Physics::moveCharacter, and the sides it returns stay in flags_, where the
 * next simpleMove reads whether to restart its fall.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace hl {

unsigned CharacterController::move(Vec3 motion) {
    if (!isActiveAndEnabled()) return kCollidedNone;
    Vec3 before = object().position();
    flags_ = Physics::of(world()).moveCharacter(*this, motion);
    float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (object().position() - before) / dt : Vec3{};
    return flags_;
}

bool CharacterController::simpleMove(Vec3 speed) {
    float dt = world().time().deltaTime;
    // Reset before gravity is added, so a standing character still moves by gravity.y * dt * dt.
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::of(world()).gravity.y * dt;
    move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    return isGrounded();
}

} // namespace hl
