#pragma once
// Critically damped smoothing towards a target, the follow used by the template movers and
// the stack's sideways sway: no overshoot, no speed limit.
#include "platform/math/Vec.h"

namespace hatchline {

/// One step of `deltaTime` from `current` towards `target`; `velocity` carries the state
/// between steps. A step of 0 (a paused game) changes nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// The same on each axis.
hl::Vec3 smoothDamp(hl::Vec3 current, hl::Vec3 target, hl::Vec3& velocity, float smoothTime, float deltaTime);

} // namespace hatchline
