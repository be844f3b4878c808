#pragma once
// A stage's boss as it stands at its boss point: twice an enemy's size, crowned, facing the
// player, with the spawn point its enemies hatch at.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

namespace boss_layout {
// Children of a boss.
inline constexpr int kModel = 0;
inline constexpr int kHealthBar = 1;
inline constexpr int kHitbox = 2;
inline constexpr int kRayLayer = 3;
inline constexpr int kEnemyStart = 4;
} // namespace boss_layout

/// The boss's size in units, growing a little with the stage.
float bossSize(int stageIndex);

/// Builds a boss under `parent` (the layout only; attachBossComponents puts the game's on).
hl::SceneObject& buildBoss(hl::World& world, hl::SceneObject& parent, int stageIndex, int bossIndex);

} // namespace hatchline
