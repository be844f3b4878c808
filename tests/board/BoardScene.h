#pragma once
// A small level board for playing the board as a player: a camera looking straight down,
// platforms in slots along the bottom of the screen, a launch point in the upper part, three
// dino templates, and the hub objects the board finds by name and tag.
#include <string>
#include <vector>

#include "platform/core/World.h"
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
};

/// Where things stand in the board scene.
inline constexpr float kBoardZ = -10.f;   // the platforms' row: the lower 40 % of the screen
inline constexpr float kStandingY = 0.5f; // a slot's "Dinosaurs" point above its platform
inline constexpr float kLaunchZ = 8.f;    // the launch point: the upper part of the screen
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
