/*
 * Reads the world to decide what an upgrading player would tap next and whether the mode's button
 * can be tapped; it taps nothing itself. Slots and platforms are offered to one shared price test,
 * which keeps the cheapest that leaves the reserve untouched. The objects are looked up by name
 * when asked for, and a missing button gives false or an empty answer.
 */
#include "app/autoplay/UpgradeMoves.h"
#include "app/autoplay/Lookups.h"

#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/SlotManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/input/TargetResolvers.h"
#include "platform/ui/Button.h"

namespace hatchline::autoplay {
namespace {

// A platform rises to the dino count minus 4 (the top egg level is a platform's level + 1).
constexpr int kLevelsAboveTopPlatform = 4;

UpgradeDinoSlots* upgradeMode(hl::World& world) {
    hl::SceneObject* button = named(world, names::UpgradeSlots);
    return button ? button->getComponent<UpgradeDinoSlots>() : nullptr;
}

} // namespace

bool upgradeModeOpen(hl::World& world) {
    const UpgradeDinoSlots* mode = upgradeMode(world);
    return mode && mode->onUpgScene;
}

std::optional<hl::Vec2> upgradeButtonPoint(hl::World& world) {
    hl::SceneObject* object = named(world, names::UpgradeSlots);
    // A button scaled below half its size counts as not shown, even while its object is active.
    if (!object || !object->activeInHierarchy() || object->localScale().x < 0.5f) return std::nullopt;
    const auto* button = object->getComponent<hl::Button>();
    if (!button || !button->interactable) return std::nullopt;
    return hl::screenPointOf(*object);
}

std::optional<UpgradeTarget> cheapestUpgrade(hl::World& world, float reserve) {
    const float budget = world.store().getFloat(keys::Money, 0) - reserve;
    std::optional<UpgradeTarget> best;
    // Ties keep the first one offered, so slots win over platforms at the same price; a price of 0
    // or less is never chosen.
    auto consider = [&](hl::SceneObject* tapped, float price) {
        if (tapped && price > 0 && price <= budget && (!best || price < best->price))
            best = UpgradeTarget{tapped, price};
    };
    for (SlotManager* slot : activeSlots(world))
        if (world.store().getInt(keys::slotOpenKey(slot->slotID), 0) == 0)
            consider(&slot->object(), slot->slotPrice);

    hl::SceneObject* shop = named(world, names::BuyDino);
    const auto* buy = shop ? shop->getComponent<BuyDino>() : nullptr;
    const Grabber* board = hub(world);
    if (!buy || !board) return best;
    // With 12 characters top is 8: a platform at level 7 can still be raised, one at level 8
    // cannot.
    const int top = static_cast<int>(board->_Characters.size()) - kLevelsAboveTopPlatform;
    for (const auto& handle : buy->_Platforms) {
        hl::SceneObject* platform = handle.get();
        const auto* numbers = platform ? platform->getComponent<Platformss>() : nullptr;
        if (numbers && numbers->platformLevel < top)
            consider(platform, static_cast<float>(numbers->currentPrice));
    }
    return best;
}

} // namespace hatchline::autoplay
