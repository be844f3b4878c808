#pragma once
// A unit's floating health bar: child "HealthBar" with the fills "ImageBg2" (trailing, beneath)
// and "ImageBg" (the health now), facing the camera.
#include "platform/core/World.h"

namespace hatchline {

/// Builds the bar under `unit` at `height` above it, `width` reference pixels wide.
hl::SceneObject& buildUnitHealthBar(hl::World& world, hl::SceneObject& unit, float height, float width,
                                    hl::Color fill);

} // namespace hatchline
