#pragma once
// The level scene's screen interface: the canvas tagged "Canvas" with the start screen, the
// results screens, the money counter, the level label, the buy button and the four upgrade
// lines.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct LevelInterface {
    hl::SceneObject* canvas = nullptr;
    hl::SceneObject* moneyUI = nullptr;
    hl::SceneObject* moneyText = nullptr;
    hl::SceneObject* moneyTarget = nullptr;
    hl::SceneObject* buyDino = nullptr;
    hl::SceneObject* upgradeButtons = nullptr;
    hl::SceneObject* upgradeSlots = nullptr;
    hl::SceneObject* startButton = nullptr;
    hl::SceneObject* successPanel = nullptr;
    hl::SceneObject* failPanel = nullptr;
    /// Template of one flying money pickup.
    hl::SceneObject* moneyPickup = nullptr;
};

LevelInterface buildLevelInterface(hl::World& world, const LevelData& data);
/// Puts a level's own line under the start screen's title.
void setStartHint(hl::SceneObject& canvas, const std::string& hint);
/// Puts the panels that cover the play over every other element of the canvas (the buttons
/// built after them included), so that they hide and take the presses of what lies beneath:
/// the new card's reveal, the card collection, then the results screens, and over them the
/// no-video notice, which may answer a press on one of them.
void raisePanels(hl::SceneObject& canvas);
/// Every button of the scene shows the press on the frame it goes down: a clear darkening at
/// once, not a tenth of a second's fade from a faint one.
void pressLooks(hl::World& world);

} // namespace hatchline
