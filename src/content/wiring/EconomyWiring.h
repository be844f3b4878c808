#pragma once
// The board's economy on the content's objects: the slot signs, the board's prices and layout,
// and the upgrade-scene button.
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"

namespace hatchline {

void wireEconomy(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);

} // namespace hatchline
