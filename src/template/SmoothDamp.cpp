/*
 * Moves a value towards a target in steps, using a closed-form approximation of a critically
 * damped spring. The caller keeps the velocity between calls and passes the same variable back
 * each time. The vector form runs the scalar one per axis, so an axis can stop on its target while
 * the others still move.
 */
#include "template/SmoothDamp.h"

#include <algorithm>

namespace hatchline {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    const float omega = 2.f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // With smoothTime 1, a step of 0.5, velocity 0 and a move from 0 to 10, decay is about 0.368
    // and output about 2.63.
    float output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

hl::Vec3 smoothDamp(hl::Vec3 current, hl::Vec3 target, hl::Vec3& velocity, float smoothTime,
                    float deltaTime) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

} // namespace hatchline
