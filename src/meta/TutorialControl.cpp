/*
 * Leads the player through the first level by switching hint objects, with the step number kept in
 * Grabber. awake loads the saved progress into it and Tutorial shows the hint for the current
 * number. Step 5 starts SpeedTut, which later freezes the game until Speeding clears onSpeedUpg
 * and calls Helper; UpgradeTut then unlocks the upgrade button. The meteor hint has its own
 * counter and runs apart from these steps.
 */
#include "meta/TutorialControl.h"

#include <initializer_list>

#include "battle/StageControl.h"
#include "board/BuyDino.h"
#include "board/DinoHandling.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

// Saved values from 0 to 7 restart the guide; 8 and above count as finished.
constexpr int kLastUnfinishedStep = 7;
constexpr int kMergedStep = 7;
constexpr float kSpeedStepDelay = 10;
constexpr float kUpgradeStepDelay = 20;

void setInteractable(hl::SceneObject* object, bool interactable) {
    if (auto* button = object ? object->getComponent<hl::Button>() : nullptr)
        button->interactable = interactable;
}

void showChild0Of(hl::World& world, const char* name, bool shown) {
    hl::SceneObject* panel = world.find(name);
    if (hl::SceneObject* hint = panel ? panel->child(0) : nullptr) hint->setActive(shown);
}

} // namespace

void TutorialControl::awake() {
    hl::World& world = this->world();
    grab = componentOn<Grabber>(world.find(names::Grabber));
    upg = componentOn<UpgradeDinoSlots>(world.find(names::UpgradeSlots));
    cards = hl::Handle<hl::SceneObject>(world.find(names::CardButton));
    _buyDino = componentOn<BuyDino>(world.find(names::BuyDino));

    if (!SavedPrefs::hasKey(keys::tutControl)) SavedPrefs::setInt(keys::tutControl, 0);
    // Only a finished guide is kept: an interrupted one starts again with slot 1 locked.
    if (SavedPrefs::getInt(keys::tutControl) <= kLastUnfinishedStep) {
        SavedPrefs::setInt(keys::slotOpenKey(1), 0);
        SavedPrefs::setInt(keys::tutControl, 0);
    }
    // Unlike the guide's step, this progress is not reset when the guide starts again.
    if (!SavedPrefs::hasKey(keys::metTut)) SavedPrefs::setInt(keys::metTut, 0);
    Grabber* board = grab.get();
    if (!board) return;
    board->tutCount = SavedPrefs::getInt(keys::tutControl);
    board->metTutcnt = SavedPrefs::getInt(keys::metTut);
    // After the reset above the count is either 0 or at least 8, so this enables the upgrade
    // button for a finished guide only.
    if (board->tutCount > 4 && upg) setInteractable(&upg->object(), true);
}

void TutorialControl::update() {
    if (onSpeedUpg) world().time().timeScale = 0;
}

void TutorialControl::showChild(int index, bool shown) {
    if (hl::SceneObject* hint = object().child(index)) hint->setActive(shown);
}

void TutorialControl::showNamed(const char* name, bool shown) {
    if (hl::SceneObject* hint = object().findChild(name)) hint->setActive(shown);
}

void TutorialControl::putPlatformOn(std::size_t index, const char* layer) {
    BuyDino* buy = _buyDino.get();
    // A missing BuyDino or an index past the last platform changes nothing.
    if (!buy || index >= buy->_Platforms.size()) return;
    if (hl::SceneObject* platform = buy->_Platforms[index].get()) platform->setLayer(dino::layerOf(layer));
}

void TutorialControl::Tutorial() {
    const Grabber* board = grab.get();
    if (!board) return;
    // Child 4 is also the first meteor hint: only the steps that name it touch it.
    auto hints = [this](std::initializer_list<int> hidden, int shown) {
        for (int index : hidden)
            showChild(index, false);
        if (shown >= 0) showChild(shown, true);
    };
    switch (board->tutCount) {
    case 0:
        // Until SpeedTut clears this, Speeding ignores taps and leaves the time scale alone.
        onFirsTut = true;
        hints({1, 2, 3}, 0);
        // Only the first platform's price tag sells the first egg.
        putPlatformOn(1, layers::Default);
        break;
    case 1:
        hints({0, 2, 3}, 1);
        break;
    case 2:
        hints({0, 1, 3}, 2);
        break;
    case 3:
        // Step 3 shows the same hint as step 0.
        hints({1, 2, 3}, 0);
        break;
    case 4:
        // Swaps the two platforms: the second gets its Platform layer back and the first is moved
        // to Default. Step 5 returns both to Platform.
        putPlatformOn(1, layers::Platform);
        putPlatformOn(0, layers::Default);
        hints({0, 1, 2, 3}, 4);
        break;
    case 5:
        putPlatformOn(1, layers::Platform);
        putPlatformOn(0, layers::Platform);
        hints({0, 1, 2, 4}, 3);
        startRoutine(SpeedTut());
        break;
    default:
        // From step 6 on no hint of this group is shown; -1 means there is none to turn on.
        hints({0, 1, 2, 3, 4}, -1);
        break;
    }
}

hl::Routine TutorialControl::SpeedTut() {
    co_await hl::wait(kSpeedStepDelay);
    // A level that has ended by now keeps running: freezing it would hold its results screen.
    Grabber* board = grab.get();
    if (!board || !board->isGameActive) co_return;
    // The taps are refused during a stage change, which cannot finish while the game is frozen.
    auto* stages = componentOn<StageControl>(world().find(names::Stages)).get();
    if (stages && stages->onStageChange) {
        hl::Handle<StageControl> watched(stages);
        // The captured handle turns empty if the StageControl is destroyed, which ends the wait
        // too.
        co_await hl::waitUntil([watched] { return !watched || !watched->onStageChange; });
        // Read again because the board may have gone, or the level ended, during the wait.
        board = grab.get();
        if (!board || !board->isGameActive) co_return;
    }
    // Must be cleared before the freeze: Speeding refuses taps while it is set, and those taps are
    // what ends the freeze.
    onFirsTut = false;
    const hl::Vec2 pointer = world().input().mousePosition();
    board->ButtonUp(pointer.x, pointer.y);
    showNamed(children::TapTapSpeed, true);
    // With the card panel open Speeding would refuse the taps, so its button stays off until
    // SpeedUp enables it again.
    setInteractable(cards.get(), false);
    onSpeedUpg = true;
}

void TutorialControl::Helper() {
    startRoutine(UpgradeTut());
}

hl::Routine TutorialControl::UpgradeTut() {
    co_await hl::wait(kUpgradeStepDelay);
    // Inside the upgrade scene only a merged guide can move on (the free slot needs step 7), so
    // the hint waits for the merge rather than leave the player shut in there.
    hl::Handle<Grabber> board = grab;
    // A destroyed board also ends the wait, and the check below then leaves without showing the
    // hint.
    co_await hl::waitUntil([board] { return !board || board->tutCount >= kMergedStep; });
    if (!board || !board->isGameActive) co_return;
    if (UpgradeDinoSlots* slots = upg.get()) setInteractable(&slots->object(), true);
    showNamed(children::UpgradeTut, true);
}

void TutorialControl::MeteorTutorial() {
    Grabber* board = grab.get();
    if (!board) return;
    hl::World& world = this->world();
    // Value 0 shows the first panel's hint, 1 moves on to the second panel and MetTut, and any
    // other value hides them all. Child 4 is lit only at 0, as the guide's step 4 uses it as well.
    switch (board->metTutcnt) {
    case 0:
        showChild(4, true);
        showChild0Of(world, names::MetPanel1, true);
        break;
    case 1:
        onTut = false;
        showChild(4, false);
        showChild0Of(world, names::MetTut, true);
        showChild0Of(world, names::MetPanel1, false);
        showChild0Of(world, names::MetPanel2, true);
        break;
    default:
        showChild(4, false);
        for (const char* name : {names::MetTut, names::MetPanel1, names::MetPanel2})
            showChild0Of(world, name, false);
        break;
    }
}

} // namespace hatchline
