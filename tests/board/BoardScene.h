#pragma once
// A small level board for playing the board as a player: a camera looking straight down,
// platforms in slots along the bottom of the screen, a launch point in the upper part, the
// first dino templates as the shipped game builds them, and the hub objects the board finds
// by name and tag.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Vec.h"
#include "platform/render/Material.h"

namespace hatchline::testing {

struct BoardSetup {
    int platforms = 2;
    std::vector<int> prices{20, 40};
    std::vector<int> eggPrices{5, 10, 15};
    /// Guide step; 10 is a finished guide.
    int tutCount = 10;
    bool gameActive = true;
    bool simulatorView = false; // mouse
    int templates = 3;
    /// platformID of slot 1, 2, ... when set (default: the slot's number).
    std::vector<int> platformIDs;
    /// Price of an egg from the buy button.
    float buyPrice = 5;
};

/// Where things stand in the board scene.
inline constexpr float kBoardZ = -10.f;   // the platforms' row: the lower 40 % of the screen
inline constexpr float kStandingY = 0.5f; // a slot's "Dinosaurs" point above its platform
inline constexpr float kLaunchZ = 8.f;    // the launch point: the upper part of the screen
/// Walking speed of the dino templates, as the battle drives allies.
inline constexpr float kMarchSpeed = 15.f;
/// The march path's anchors: from the launch point away from the board, with bends.
inline const std::vector<hl::Vec3> kMarchAnchors{{0, 0, kLaunchZ}, {8, 0, 30}, {-8, 0, 55}, {0, 0, 80}};
/// Where the buy button sits on the interface (reference pixels, bottom-left corner).
inline constexpr float kBuyButtonX = 40.f, kBuyButtonY = 1700.f;
/// x of the slot of platform `id` (1-based).
inline float slotX(int id) {
    return -6.f + 4.f * static_cast<float>(id - 1);
}

/// The scene factory for a driver's build list.
hl::SceneFactory boardScene(BoardSetup setup = {});

/// The materials the board's Grabber holds (shared by every scene built here).
struct BoardMaterials {
    hl::MaterialPtr green, board, normal, start;
};
const BoardMaterials& boardMaterials();

} // namespace hatchline::testing
