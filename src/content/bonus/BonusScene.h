#pragma once
// The bonus run between fight levels: the runner steers with drags down a straight track,
// stacks the eggs it runs into, loses some to the obstacles, and ends in one of the doors,
// whose number multiplies the take; the results screen counts the take into the balance.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct BonusSceneObjects {
    hl::SceneObject* camera = nullptr;
    hl::SceneObject* runner = nullptr; // "PlayerRoot": the mover
    hl::SceneObject* player = nullptr; // "Player": the chain
    std::vector<hl::SceneObject*> eggs, obstacles, doors, coins;
    hl::SceneObject* bank = nullptr; // "CoinBank", the coins' collector
};

BonusSceneObjects buildBonusScene(hl::World& world, const LevelData& data);

} // namespace hatchline
