#pragma once
// The speed object "SpeedUpp" beside the path, riding with the board, with its indicator
// "SpeedUpImage" (arrows "SpeedArrows" shown while boosted), and the streaks of "SpeedVFX"
// beside the board.
#include "platform/core/World.h"

namespace hatchline {

/// Builds them on `rig` (the board's parent, which holds "SpeedVFX"); returns "SpeedUpp".
hl::SceneObject& buildSpeedControl(hl::World& world, hl::SceneObject& rig);

} // namespace hatchline
