#pragma once
// The field (the board, its slot signs, the launch point, the speed control) reads presses
// through the camera's ray; the interface drawn over the view takes them first, so a panel or
// a button never lets a press through to what lies beneath it.
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace hatchline {

/// False when a screen-space panel or button takes presses at `point`.
inline bool reachesField(hl::World& world, hl::Vec2 point) {
    return !hl::UiSystem::of(world).pointerOverScreenInterface(point);
}

} // namespace hatchline
