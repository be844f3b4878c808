#pragma once
// The level's tower slots beside the path, with their purchase, shooters and projectiles.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct LevelSceneObjects;

/// Builds the towers of the scene's level and puts the game's components on them; hands the
/// projectile templates to the hub.
void wireTowers(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);

} // namespace hatchline
