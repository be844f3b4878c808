#pragma once
// The enemies a boss hatches: one template per level ("EnemyLV1" ...) with the child layout
// the battle reaches into, and the egg each one hatches from.
#include "content/data/LevelData.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"

namespace hatchline {

namespace enemy_layout {
// Children of an enemy's root.
inline constexpr int kModel = 0;
inline constexpr int kHealthBar = 1;
inline constexpr int kRayLayer = 2;
inline constexpr int kArkaEnemy = 3;
inline constexpr int kWeaponHitRef = 4;
inline constexpr int kFrontTrigger = 5;
/// An enemy egg is grown to this scale as it appears.
inline constexpr float kEggGrownScale = 86;
} // namespace enemy_layout

/// How big an enemy of `level` looks once hatched, in units (a level-1 dino is 1).
float enemySize(int level);

/// The layout only; the game's components come from attachEnemyComponents.
hl::SceneObject& buildEnemyTemplate(hl::World& world, const EnemyStats& stats);
/// The egg: child 0 the whole shell, child 1 the pieces, child 2 the glow; it spins while it
/// grows and bursts when the enemy shows.
hl::SceneObject& buildEnemyEgg(hl::World& world, const EnemyStats& stats);

/// The enemy body: the dino's plan with spikes that grow in number with the level.
hl::MeshData enemyBodyMesh(int level);
/// enemyBodyMesh(level) as one mesh for the whole run, made when first drawn (or warmed).
std::shared_ptr<const hl::Mesh> sharedEnemyBody(int level);

} // namespace hatchline
