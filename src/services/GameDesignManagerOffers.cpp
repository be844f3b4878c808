// The rewarded offers' three steps on the design settings: click, grant, restore.
#include <algorithm>

#include "battle/TowerControl.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/SlotManager.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/ui/Button.h"
#include "services/AdNetworkManager.h"
#include "services/GameDesignManager.h"
#include "services/RewardedADSButton.h"

namespace hatchline {
namespace {

// These values are compared with RewardedADSButton::ID, a plain int, so renumbering them changes
// what existing buttons grant.
enum Offer { Boost = 0, FreeTower = 1, WheelPayout = 2, FreeSlot = 3 };

// The tower's rewarded-ad button: child 0 → "second" → child 1.
hl::Button* towerOfferButton(hl::SceneObject& tower) {
    // Each step accepts a missing child, so a tower built differently yields null and the callers
    // leave the button alone.
    hl::SceneObject* purchase = tower.child(0);
    hl::SceneObject* second = purchase ? purchase->findChild(children::second) : nullptr;
    hl::SceneObject* button = second ? second->child(1) : nullptr;
    return button ? button->getComponent<hl::Button>() : nullptr;
}

// Hands the interface only what the multiplier adds to the level's profit. With a ProfitPerLevel
// of 200 and a multiplier of 3, extra is 600 - 200 = 400.
void grantWheelPayout(hl::World& world, const GameDesignManager& design) {
    hl::Handle<MoneyManager> money = MoneyManager::Instance();
    UIManager* ui = world.findObjectOfType<UIManager>();
    if (!money || !ui) return;
    const float profit = money->ProfitPerLevel;
    const float extra = profit * static_cast<float>(design.Result_XMultiple) - profit;
    // A multiplier below 1 would take earned money back; a reward never does.
    ui->SetProfitUI(std::max(0, hl::roundToInt(extra)), true);
    // A multiplier of 1 adds no money (200 - 200 = 0), so this result sets the saved egg flag
    // instead.
    if (design.Result_XMultiple == 1) SavedPrefs::setInt(keys::RewardedEggFromWhell, 1);
}

} // namespace

// An offer grants only for a watched video, and the video pays for the offer it was shown for.
void GameDesignManager::RewardesAdsButtonClick(RewardedADSButton* rab) {
    hl::Handle<AdNetworkManager> ads = AdNetworkManager::Instance();
    // The callbacks may run after this call has returned, so they hold a handle, not the raw
    // pointer; both the grant and the restore check it for null before use.
    const hl::Handle<RewardedADSButton> asked(rab);
    auto grant = [this, asked] {
        // CurrentRab is set again because another click may have replaced it while the video ran.
        CurrentRab = asked;
        RewardesAdsWatched();
    };
    auto restore = [this, asked] {
        CurrentRab = asked;
        _lock = false;
        CloseRvAds();
    };
    _lock = true;
    CurrentRab = asked;
    // Must be cleared before the request: CloseRvAds returns early while this is true, so a value
    // left from an earlier grant would block the restore.
    isAdsSucces = false;
    // With no ad wrapper, or when it turns the request down, restore runs right here, which
    // releases the lock and puts the interface back.
    if (!ads || !ads->ShowRewardedFor(*this, grant, restore)) restore();
}

void GameDesignManager::RewardesAdsWatched() {
    _lock = false;
    isAdsSucces = true;
    RewardedADSButton* rab = CurrentRab.get();
    if (!rab) return;
    hl::SceneObject* target = rab->InteractionObjectIfNeeded.get();
    switch (rab->ID) {
    case Boost:
        isStartingAdsWatched = true;
        // The flag above covers this level, and the saved 2 carries the boost over the next two
        // starts. A scene percentage of 50 becomes 25 on the first, which saves 1, and about 16.7
        // on the second, which saves 0.
        SavedPrefs::setInt(keys::RewardBoost, 2);
        break;
    case FreeTower:
        if (!target) break;
        // True marks the purchase as the rewarded one; the offer button is then made pressable
        // again, as CloseRvAds does when the offer is not granted.
        if (auto* tower = target->getComponent<TowerControl>()) tower->Buy(true);
        if (hl::Button* button = towerOfferButton(*target)) button->interactable = true;
        break;
    case WheelPayout:
        grantWheelPayout(world(), *this);
        break;
    case FreeSlot:
        if (auto* slot = target ? target->getComponent<SlotManager>() : nullptr)
            startRoutine(slot->PlatformOpen());
        break;
    default:
        break;
    }
    if (rab->isOneTimeAd) rab->object().setActive(false);
}

void GameDesignManager::CloseRvAds() {
    // A granted offer has already changed the interface, so nothing is put back after it.
    if (isAdsSucces) return;
    RewardedADSButton* rab = CurrentRab.get();
    hl::SceneObject* target = rab ? rab->InteractionObjectIfNeeded.get() : nullptr;
    if (!target) return;
    // Only the wheel and the free tower have something to restore: the disc's rotation is switched
    // on again, or the tower's purchase panel and its button come back. The other offers fall
    // through.
    if (rab->ID == WheelPayout) {
        hl::SceneObject* disc = target->findChild(children::anchor);
        if (auto* spin = disc ? disc->getComponent<hl::ContinuousRotation>() : nullptr)
            spin->setEnabled(true);
    } else if (rab->ID == FreeTower) {
        if (hl::SceneObject* purchase = target->child(0)) {
            purchase->setActive(true);
            if (hl::SceneObject* first = purchase->findChild(children::first)) first->setActive(true);
        }
        if (hl::Button* button = towerOfferButton(*target)) button->interactable = true;
    }
}

} // namespace hatchline
