#pragma once
// Puts the game's components on the content's objects, with their field values from the
// level data: one step per object, after the whole layout has been built.
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"

namespace hatchline {

void attachDinoComponents(hl::SceneObject& dino, const DinoStats& stats, int index);
/// Gives every template's merge the whole template list, once all are built.
void attachMergeTemplates(const std::vector<hl::Handle<hl::SceneObject>>& dinos);
void wireLevelScene(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);
/// Level flow, money and upgrade lines of a level scene.
void wireLevelFlow(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);
/// The meteor strike on the meteor button.
void wireMeteor(const LevelSceneObjects& scene, const LevelData& data);
/// The guide, the speed boost, the cards and the wheel of a level scene.
void wireMetaFeatures(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);
void wireLoaderScene(hl::World& world, const LoaderSceneObjects& scene);

/// Mouse on desktops, the first touch on phones.
bool readsTouches(hl::World& world);

} // namespace hatchline
