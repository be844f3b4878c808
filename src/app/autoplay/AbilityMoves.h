#pragma once
// What a player who uses towers and the meteor taps next, besides the board: a tower slot's
// offer and its purchase while it can pay and keep enough for an egg, the meteor's purchase,
// the meteor button when it is charged and enemies are near, and the aim at the front enemy.
#include <optional>

#include "platform/core/World.h"

namespace hatchline::autoplay {

/// The least money the player keeps back for eggs when it buys a tower or the meteor.
constexpr float kAbilityReserve = 20;

/// What the player keeps back when it buys a tower, the meteor or a card: an egg for every
/// open platform, so the board can be filled again.
float eggReserve(hl::World& world);

/// The point of `object` when it is shown, pressable and on the screen.
std::optional<hl::Vec2> pressablePoint(hl::World& world, hl::SceneObject* object);

/// The screen point of the next tower or meteor tap, or nullopt when there is none to make.
std::optional<hl::Vec2> abilityTap(hl::World& world);

} // namespace hatchline::autoplay
