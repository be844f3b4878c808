/*
 * Works out one screen point per call for the meteor or a tower, reading the world and leaving the
 * tap itself to the caller. A meteor tap wins over a tower tap, and both purchases must leave the
 * egg reserve untouched. Since a call gives a single point, opening an offer and paying for it, or
 * pressing the meteor and aiming it, take separate calls that read the state afresh. The reserve
 * and the pressable test also serve the card moves.
 */
#include "app/autoplay/AbilityMoves.h"
#include "app/autoplay/Lookups.h"

#include <algorithm>

#include "battle/Meteor.h"
#include "battle/TowerControl.h"
#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "platform/input/TargetResolvers.h"
#include "platform/ui/Button.h"

namespace hatchline::autoplay {
namespace {

// A tower's first purchase has its own price (TowerControl).
constexpr float kFirstTowerPrice = 100;

float money(hl::World& world) {
    return world.store().getFloat(keys::Money, 0);
}

} // namespace

// Occupied platforms count too, as the sum looks only at whether a platform is shown. Three shown
// at 10 each reserve 30; one at 10 gives the floor of 20, as does a missing shop.
float eggReserve(hl::World& world) {
    float eggs = 0;
    if (hl::SceneObject* shop = named(world, names::BuyDino))
        if (const auto* buy = shop->getComponent<BuyDino>())
            for (const auto& handle : buy->_Platforms)
                if (const hl::SceneObject* platform = handle.get(); platform && platform->activeInHierarchy())
                    if (const auto* numbers = platform->getComponent<Platformss>())
                        eggs += static_cast<float>(numbers->currentEggPrice);
    return std::max(kAbilityReserve, eggs);
}

std::optional<hl::Vec2> pressablePoint(hl::World& world, hl::SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* button = object->getComponent<hl::Button>();
    if (!button || !button->interactable) return std::nullopt;
    std::optional<hl::Vec2> at = hl::screenPointOf(*object);
    if (!at || at->x < 0 || at->y < 0 || at->x > static_cast<float>(world.screenWidth()) ||
        at->y > static_cast<float>(world.screenHeight()))
        return std::nullopt;
    return at;
}

namespace {

/// The enemy nearest the base that stands over the field: above the board and the buttons,
/// below the top bar, so the aiming tap lands on the ground and not on the interface.
std::optional<hl::Vec2> frontEnemy(hl::World& world) {
    const auto w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    Grabber* grab = hub(world);
    if (!grab) return std::nullopt;
    for (const auto& handle : grab->trueListEnem) {
        hl::SceneObject* enemy = handle.get();
        if (!enemy || !enemy->activeInHierarchy()) continue;
        std::optional<hl::Vec2> at = hl::screenPointOfWorld(world, enemy->position());
        // Takes the first match in list order, so "front" rests on the order of trueListEnem. On a
        // 1000 by 2000 screen the band is x 150 to 850 and y 1000 to 1700, edges excluded.
        if (at && at->x > 0.15f * w && at->x < 0.85f * w && at->y > 0.5f * h && at->y < 0.85f * h) return at;
    }
    return std::nullopt;
}

std::optional<hl::Vec2> meteorTap(hl::World& world) {
    Meteor* meteor = world.findObjectOfType<Meteor>();
    if (!meteor || !meteor->object().activeInHierarchy()) return std::nullopt;
    // Until the meteor is bought its first child is the tap target, not the meteor itself. A price
    // of 100 with a reserve of 30 needs 130.
    if (world.store().getInt(keys::isBought, 0) <= 0) {
        if (money(world) < meteor->meteorPrice + eggReserve(world)) return std::nullopt;
        return pressablePoint(world, meteor->object().child(0));
    }
    if (meteor->cnt) return frontEnemy(world);
    // Pressed only with a target already in the band, because the next call, once cnt is set,
    // needs an enemy to aim at.
    if (!frontEnemy(world)) return std::nullopt;
    return pressablePoint(world, &meteor->object());
}

std::optional<hl::Vec2> towerTap(hl::World& world) {
    for (TowerControl* tower : world.findObjectsOfType<TowerControl>()) {
        hl::SceneObject* purchase = tower->object().child(0);
        if (!purchase || !purchase->activeInHierarchy()) continue;
        hl::SceneObject* first = purchase->findChild(children::first);
        hl::SceneObject* second = purchase->findChild(children::second);
        // Opening already asks for the full first price plus reserve, so an offer is not opened
        // that the balance cannot follow up. If the button is not pressable, the search goes on.
        if (first && first->activeSelf() && money(world) >= kFirstTowerPrice + eggReserve(world)) {
            if (auto at = pressablePoint(world, first->findChild(children::Open))) return at;
        }
        if (second && second->activeSelf()) {
            const size_t level = static_cast<size_t>(tower->UpgLevel);
            // UpgLevel indexes the price of the next upgrade. With three prices and level 3 there
            // is none left: -1 fails the price test below and the tower is passed over.
            const float price = !tower->hasBought ? kFirstTowerPrice
                                : level < tower->UPG_Prices.size()
                                    ? static_cast<float>(tower->UPG_Prices[level])
                                    : -1;
            if (price >= 0 && money(world) >= price + eggReserve(world))
                if (auto at = pressablePoint(world, second->findChild(children::Buy))) return at;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<hl::Vec2> abilityTap(hl::World& world) {
    if (auto at = meteorTap(world)) return at;
    return towerTap(world);
}

} // namespace hatchline::autoplay
