#pragma once
// The copies the game makes at run time, built once per world and kept for its lifetime:
// the twelve dino templates and the seven enemy templates with their eggs, all with the game's
// components on them.
#include <memory>
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/World.h"
#include "platform/render/Portrait.h"

namespace hatchline {

struct ContentTemplates {
    /// One per level, in level order (Grabber._Characters).
    std::vector<hl::Handle<hl::SceneObject>> dinos;
    /// One per level: the hatched dino's picture ("Dino1" ...), taken from its template's model.
    std::vector<std::shared_ptr<const hl::Portrait>> dinoPortraits;
    /// One per enemy level, "EnemyLV1" first (Grabber._Enemies), and their eggs
    /// (Grabber.enemyEggs).
    std::vector<hl::Handle<hl::SceneObject>> enemies;
    std::vector<hl::Handle<hl::SceneObject>> enemyEggs;
};

const ContentTemplates& contentTemplates(hl::World& world, const LevelData& data);
/// The enemy templates of level scene `levelIndex` (Grabber._Enemies): the shared ones, with
/// those the level changes in their place.
std::vector<hl::Handle<hl::SceneObject>> levelEnemyTemplates(hl::World& world, const LevelData& data,
                                                             size_t levelIndex);

} // namespace hatchline
