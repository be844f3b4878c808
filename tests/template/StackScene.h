#pragma once
// A track for the collect-and-throw stack: the player runs along +z into loose pieces.
#include <string>
#include <vector>

#include "TemplateScene.h"

namespace hatchline::testing {

/// The player's run speed along +z.
constexpr float kRunSpeed = 5;

/// Camera, a money manager without pickups, "PlayerRoot" running with "Player" (tagged
/// "Player", carrying the chain) at its origin, and loose pieces "Piece1", "Piece2", ... lying
/// at x = 0 and the given z.
hl::SceneFactory stackScene(std::vector<float> pieceZ);
/// A loose, collectable piece.
hl::SceneObject& addPiece(hl::World& world, const std::string& name, hl::Vec3 position);

/// Names of the chain's entries, the player first.
std::vector<std::string> chainNames(GameDriver& game);
/// Runs until the chain has `count` entries (fails after 10 s of game time).
void runUntilChainHas(GameDriver& game, int count);
/// Stops (or restarts) the player's run.
void setRunSpeed(GameDriver& game, float speed);

} // namespace hatchline::testing
