#pragma once
// Puts the battle's components on the battle's objects, with their numbers from the level
// data.
#include "content/data/LevelData.h"
#include "content/interface/BattleInterface.h"
#include "content/models/BattleField.h"

namespace hatchline {

struct LevelSceneObjects;

void attachEnemyComponents(hl::SceneObject& enemy, const EnemyStats& stats);
void attachEnemyEggComponents(hl::SceneObject& egg);
void wireBattle(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);

} // namespace hatchline
