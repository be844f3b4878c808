/*
 * Multiplies a small z turn onto the right of the local rotation, which keeps the axis the
 * object's own.
 */
#include "platform/misc/ContinuousRotation.h"

#include "platform/core/World.h"

namespace hl {

void ContinuousRotation::update() {
    float step = speed * world().time().deltaTime;
    if (step == 0) return;
    SceneObject& o = object();
    o.setLocalRotation(o.localRotation() * Quat::angleAxis(step, Vec3::forward()));
}

} // namespace hl
