#pragma once
// Placing screen-space interface elements at screen pixels.
#include <optional>

#include "platform/math/Vec.h"

namespace hl {
class SceneObject;
}

namespace hatchline {

/// The local position that puts `element`'s pivot on `screen` (pixels from the bottom left),
/// given its parent's rectangle and anchors; nullopt when it is not laid out on a canvas.
std::optional<hl::Vec3> localPositionAt(const hl::SceneObject& element, hl::Vec2 screen);

/// The centre of `element` on screen, in pixels; nullopt when it is not laid out on a canvas.
std::optional<hl::Vec2> screenCentreOf(const hl::SceneObject& element);

} // namespace hatchline
