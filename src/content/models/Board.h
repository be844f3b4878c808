#pragma once
// The board: eight slot holders in two rows, each with its platform (IDs 1 to 8, the first
// two open) and, from the third on, the sign that opens the slot.
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace hatchline {

/// The surfaces the board code switches between.
struct BoardMaterials {
    hl::MaterialPtr greenMat, boardMat, normalMat, notEnough, _Enough;
};

struct BoardObjects {
    hl::SceneObject* board = nullptr;
    std::vector<hl::SceneObject*> holders;   // slot holders, index 0 to 7
    std::vector<hl::SceneObject*> platforms; // child 0 of each holder; platformID = index + 1
    std::vector<hl::SceneObject*> signs;     // the "Buy" sign of holders 2 to 7 (slot IDs 1 to 6)
    BoardMaterials materials;
};

BoardMaterials makeBoardMaterials();

/// Builds the board at its place in the world with the tags facing `facing` (the camera's
/// rotation) and price labels from `data`.
BoardObjects buildBoard(hl::World& world, const LevelData& data, hl::Quat facing);

/// A world-space label (not turning): root canvas of `width` x `height` pixels at 0.01 units,
/// child 0 "Text".
hl::SceneObject& worldTag(hl::World& world, hl::SceneObject& parent, std::string name, std::string text,
                          hl::Vec3 at, hl::Quat facing, float fontSize = 64, float width = 300,
                          float height = 100);

} // namespace hatchline
