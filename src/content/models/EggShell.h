#pragma once
// The egg a board dino sits in: the whole shell in the level's colour with a darker band and
// the level number floating above it, the fragments that fly when it bursts, and a glow at
// its foot.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

/// Builds the shell under `parent` (standing upright in `parent`'s space) and returns its
/// object: child 0 the whole shell, child 1 the pieces (inactive, each a kinematic body tagged
/// "Piece" with a collider), child 2 the glow.
hl::SceneObject& buildEggShell(hl::World& world, hl::SceneObject& parent, const DinoStats& stats);

} // namespace hatchline
