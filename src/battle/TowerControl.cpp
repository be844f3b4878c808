/*
 * Sells a tower and its upgrades and shows the level that stands. `price` is the one source for
 * the label, the button state and the charge, so the three agree. `Buy` takes the money, moves the
 * level, swaps the visible level object and then refreshes the buttons of all towers, since they
 * draw on the same balance.
 */
#include "battle/TowerControl.h"

#include <optional>
#include <string>

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hatchline {
namespace {

/// The first purchase has its own price, whatever the list holds.
constexpr float kFirstPurchasePrice = 100;
// Levels run from 0 to 2, so upgrades read at most entries 0 and 1 of `UPG_Prices`.
constexpr int kTopLevel = 2;

// The button is child 0 of the "second" panel, and the button's own child 0 is the price label.
hl::SceneObject* buyButton(hl::SceneObject* second) {
    return second ? second->child(0) : nullptr;
}

} // namespace

hl::SceneObject* TowerControl::panel(const char* name) const {
    hl::SceneObject* purchase = object().child(0);
    return purchase ? purchase->findChild(name) : nullptr;
}

std::optional<float> TowerControl::price() const {
    // Depends on both `hasBought` and `UpgLevel`: 100 before the first purchase, then entry 0 at
    // level 0 and entry 1 at level 1. No value means that nothing can be bought with money.
    if (!hasBought) return kFirstPurchasePrice;
    if (UpgLevel < 0 || UpgLevel >= static_cast<int>(UPG_Prices.size())) return std::nullopt;
    return static_cast<float>(UPG_Prices[static_cast<size_t>(UpgLevel)]);
}

// The label shows what a press charges.
void TowerControl::showPrice() {
    const std::optional<float> charged = price();
    if (!charged) return;
    hl::SceneObject* button = buyButton(panel(children::second));
    hl::SceneObject* label = button ? button->child(0) : nullptr;
    if (auto* text = label ? label->getComponent<hl::Text>() : nullptr) text->text = hl::floatText(*charged);
}

void TowerControl::start() {
    UpgLevel = 0;
    showPrice();
    if (MoneyManager* money = MoneyManager::Instance().get())
        money->balanceChanged.add(this, &TowerControl::SetBuyButtonInteract);
}

void TowerControl::Buy(bool isFromADS) {
    if (!isFromADS) {
        // A press the balance cannot cover buys nothing, though the button still looked open.
        const std::optional<float> charged = price();
        MoneyManager* money = MoneyManager::Instance().get();
        // The saved balance is checked and not the button state. An ad purchase skips this block,
        // so it also works where the list has no price.
        if (!charged || !money || SavedPrefs::getFloat(keys::Money, 0) < *charged) return;
        // Charged before the level moves, because `price` would answer for the following upgrade
        // afterwards.
        money->IncreaseMoneyAndWrite(-*charged);
    }
    // The first purchase keeps level 0, so three purchases in a row give levels 0, 1 and 2. A
    // dragon tower stays at 0.
    if (!isEjderha && hasBought) ++UpgLevel;
    hasBought = true;
    // Ad purchases skip the price check and could otherwise climb past the last level.
    if (UpgLevel > kTopLevel) UpgLevel = kTopLevel;
    SetActivateUpgObj();
    CheckALl();
    stopAllRoutines();
    // A dragon tower has no level to buy after its first, so its offer leaves as a full
    // tower's does instead of selling the same level again.
    if (UpgLevel == kTopLevel || isEjderha) {
        if (hl::SceneObject* purchase = object().child(0)) purchase->setActive(false);
    } else {
        showPrice();
    }
}

void TowerControl::SetBuyButtonInteract() {
    const std::optional<float> charged = price();
    // With no price the button keeps its last state.
    if (UpgLevel > kTopLevel || !charged) return;
    hl::SceneObject* button = buyButton(panel(children::second));
    // A balance exactly equal to the price is enough.
    if (auto* press = button ? button->getComponent<hl::Button>() : nullptr)
        press->interactable = SavedPrefs::getFloat(keys::Money, 0) >= *charged;
}

void TowerControl::CheckALl() {
    for (TowerControl* tower : world().findObjectsOfType<TowerControl>())
        tower->SetBuyButtonInteract();
}

void TowerControl::SetActivateUpgObj() {
    if (hl::SceneObject* built = object().child(1)) built->setActive(true);
    hl::SceneObject* levels = object().findChild(children::interact);
    if (!levels) return;
    // All levels are hidden before one is shown, so only the current level's shooters stay active.
    // `UpgLevel` must be final before this call; shooters of a hidden level notice it at their
    // next search and remove themselves.
    for (hl::SceneObject* level : levels->children())
        level->setActive(false);
    if (hl::SceneObject* current = levels->child(UpgLevel)) current->setActive(true);
}

void TowerControl::CloseSecondUIIfDelayed() {
    if (hl::SceneObject* first = panel(children::first)) first->setActive(false);
    if (hl::SceneObject* second = panel(children::second)) second->setActive(true);
    // Refreshed on opening, so that the offer reflects the present balance.
    CheckALl();
}

void TowerControl::CloseHelper() {
    hl::SceneObject* second = panel(children::second);
    if (!second || !second->activeSelf()) return;
    // "first" comes back only while the tower is unbought; after that, closing just hides the
    // offer.
    if (!hasBought)
        if (hl::SceneObject* first = panel(children::first)) first->setActive(true);
    second->setActive(false);
}

void TowerControl::Activate(hl::SceneObject& act) {
    act.setActive(true);
}

void TowerControl::DeActivate(hl::SceneObject& act) {
    act.setActive(false);
}

} // namespace hatchline
