#pragma once
// A small level scene for playing the level flow: the interface canvas with its start,
// success and failure screens, the money counter with its pickups, the four upgrade lines,
// and the hub objects the flow reaches by name. A loader scene with the level chooser goes
// in front of any number of them in a build list.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace hatchline::testing {

struct LevelSetup {
    int minSuccess = 50, maxSuccess = 100; // max exclusive
    int minFail = 15, maxFail = 30;
    int firstLevelMoney = 0;
    int moneyPoolCount = 600;
    int upgradeButtonCount = 4;
    /// Begin price and step of lines 1 to 4.
    std::vector<std::pair<int, int>> lines{{100, 50}, {120, 10}, {150, 10}, {200, 30}};
};

/// A level scene; its marker object is named "Level" and `index`.
hl::SceneFactory levelScene(int index, LevelSetup setup = {});
/// The loader scene: the level chooser and the services that live for the whole run.
hl::SceneFactory loaderScene();
/// Lets taps aimed at interface objects land on their rectangles.
void aimAtInterface(hl::World& world);
/// Loader, then `levels` level scenes.
std::vector<hl::SceneFactory> buildList(int levels, LevelSetup setup = {});

// Paths of what the player taps and reads.
inline constexpr char kStartButton[] = "Canvas/FullscreenButton/StartButton";
inline constexpr char kContinueButton[] = "Canvas/FullscreenSuccess/FullscreenButton";
inline constexpr char kRetryButton[] = "Canvas/FullscreenFail/FullscreenButton";

} // namespace hatchline::testing
