#pragma once
// What a player who spends on the board buys in the upgrade mode: the cheapest of a locked
// slot's opening and an open platform's raise that it can pay for and still keep enough for
// eggs. The upgrade mode is opened and closed with its button ("UpgradeSlots").
#include <optional>

#include "platform/core/World.h"

namespace hatchline::autoplay {

/// Money kept back for eggs when the board is upgraded.
constexpr float kUpgradeReserve = 30;

struct UpgradeTarget {
    hl::SceneObject* tapped = nullptr; // the slot's sign or the platform
    float price = 0;
};

/// The cheapest upgrade the balance pays for, keeping `reserve`; nullopt when there is none.
std::optional<UpgradeTarget> cheapestUpgrade(hl::World& world, float reserve = kUpgradeReserve);
/// The upgrade mode's button where it can be tapped now, else nullopt.
std::optional<hl::Vec2> upgradeButtonPoint(hl::World& world);
/// The upgrade mode is shown.
bool upgradeModeOpen(hl::World& world);

} // namespace hatchline::autoplay
