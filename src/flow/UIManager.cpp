/*
 * Takes a level from the start tap to its payout. TapToStart raises the start event and leaves the
 * board to the Delayyy routine; SuccesGame and FailGame close the level. Both endings pass through
 * settle, where the first result wins, then stop the Grabber, run the base class's part, raise
 * their event and hand an amount to SetProfitUI. That method credits the amount when told to and
 * writes the labels, and it relies on isSuccees and ProfitPerLevel having been set beforehand. The
 * screen's button follows later through OPenButton.
 */
#include "flow/UIManager.h"

#include "battle/StageControl.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "core/ComponentOn.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/PlatformPrices.h"
#include "meta/TutorialControl.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"
#include "services/GameDesignManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Held in the world's statics rather than in a UIManager, so the events do not depend on one
// instance of the interface.
struct LevelEvents {
    hl::Event<> OnStart, OnSuccess, OnFail, OnRetry, OnLoadNextLevel;
};

LevelEvents& levelEvents() {
    return hl::World::current().statics<LevelEvents>();
}

// Takes null, so the result of a lookup can be passed in untested.
void hide(hl::SceneObject* object) {
    if (object) object->setActive(false);
}

// Labels are found at any depth: a screen groups its total with its coin.
hl::SceneObject* descendant(hl::SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    // Depth first: a child's own name is tested before its subtree, and the first match ends the
    // search. Two labels of the same name under one screen would therefore resolve to the earlier
    // branch.
    for (hl::SceneObject* child : parent->children()) {
        if (child->name == name) return child;
        if (hl::SceneObject* found = descendant(child, name)) return found;
    }
    return nullptr;
}

hl::Text* labelUnder(hl::SceneObject* screen, std::string_view name) {
    return componentOn<hl::Text>(descendant(screen, name)).get();
}

// "+57.5$".
std::string profitText(float profit) {
    return "+" + hl::floatText(profit) + "$";
}

} // namespace

hl::Event<>& UIManager::OnStart() {
    return levelEvents().OnStart;
}
hl::Event<>& UIManager::OnSuccess() {
    return levelEvents().OnSuccess;
}
hl::Event<>& UIManager::OnFail() {
    return levelEvents().OnFail;
}
hl::Event<>& UIManager::OnRetry() {
    return levelEvents().OnRetry;
}
hl::Event<>& UIManager::OnLoadNextLevel() {
    return levelEvents().OnLoadNextLevel;
}

void UIManager::start() {
    UIBaseManager::start();
    // The level's music runs on from level to level.
    SoundManager::PlayMusic();
    stg = hl::Handle<StageControl>(componentOn<StageControl>(world().find(names::Stages)));
    // May stay empty; the random payouts then fall back to 0.
    gameDesignManager =
        hl::Handle<GameDesignManager>(componentOn<GameDesignManager>(world().find(names::GameDesignManager)));
}

void UIManager::TapToStart() {
    hl::World& world = this->world();
    if (auto* tutorial = componentOn<TutorialControl>(world.find(names::TutorialManager)).get())
        tutorial->Tutorial();
    hide(world.find(names::StartController));
    hide(world.find(names::LevelBar));
    UIBaseManager::TapToStart();
    // Raised before the routine starts, so the start handlers come ahead of the board changes in
    // Delayyy.
    OnStart().raise();
    startRoutine(Delayyy());
}

hl::Routine UIManager::Delayyy() {
    co_await hl::wait(0.1f);
    // The scene objects are looked up after the wait, so no pointer to them is held across the
    // suspension.
    hl::World& world = this->world();
    if (auto* prices = componentOn<PlatformPrices>(world.findWithTag(tags::Board)).get())
        prices->PlatformsUP();
    if (auto* grabber = componentOn<Grabber>(world.find(names::Grabber)).get()) grabber->isGameActive = true;
    if (hl::SceneObject* upgradeButton = world.find(names::UpgradeSlots))
        upgradeButton->setLocalScale({1, 1, 1});
    for (Platformss* platform : world.findObjectsOfType<Platformss>())
        platform->BuyFreeEggFromCark();
}

bool UIManager::settle(Outcome result) {
    // From Open, settle(Won) stores Won and returns true. A later settle(Lost) leaves Won in place
    // and returns false, while settle(Won) again returns true, so callers need a flag of their own
    // against repeats.
    if (outcome == Outcome::Open) outcome = result;
    return outcome == result;
}

void UIManager::SuccesGame() {
    // A repeated win still passes settle; cnt is what turns a later call away before it pays
    // again.
    if (cnt || !settle(Outcome::Won)) return;
    // Set before SetProfitUI, which picks the success or the fail label by this flag.
    isSuccees = true;
    if (auto* grabber = componentOn<Grabber>(world().find(names::Grabber)).get())
        grabber->isGameActive = false;
    // Comes before SetProfitUI because ShowTotal writes only to a results screen that is active.
    UIBaseManager::SuccesGame();
    OnSuccess().raise();
    cnt = true;

    int amount = 0;
    bool credit = false;
    if (hl::Handle<MoneyManager> money = MoneyManager::Instance()) {
        if (money->ProfitPerLevel <= 0) {
            // A net loss such as -12 is cleared before the credit, since SetProfitUI prints
            // ProfitPerLevel and not the amount it is given.
            money->ProfitPerLevel = 0;
            const GameDesignManager* design = gameDesignManager.get();
            amount = design ? world().random().range(design->MinimumProfitForLevelSuccees,
                                                     design->MaximumProfitForLevelSuccees)
                            : 0;
            // Only this consolation is credited. A profit of 57.3 is recorded as 57 with credit
            // left false, as paying it here would count it twice.
            credit = true;
        } else {
            // Earned while playing and already in the balance.
            amount = hl::roundToInt(money->ProfitPerLevel);
        }
    }
    SetProfitUI(amount, credit);
    // The child may be missing; OPenButton tests the handle before it uses it.
    if (hl::SceneObject* panel = successPanel.get())
        startRoutine(
            OPenButton(hl::Handle<hl::SceneObject>(panel->findChild(children::FullscreenButton)), 2.f));
    // The same key and value with which UpgradeDinoSlots marks the guide finished, so a win also
    // ends the guide in the saved data. A loss does not write it.
    SavedPrefs::setInt(keys::tutControl, 10);
}

void UIManager::FailGame() {
    // Once only, and never after a win: a lost level pays once.
    if (failed_ || !settle(Outcome::Lost)) return;
    // Set before the event is raised, so a handler that calls FailGame again returns at once.
    failed_ = true;
    if (auto* grabber = componentOn<Grabber>(world().find(names::Grabber)).get())
        grabber->isGameActive = false;
    UIBaseManager::FailGame();
    OnFail().raise();

    int amount = 0;
    if (hl::Handle<MoneyManager> money = MoneyManager::Instance()) {
        if (money->ProfitPerLevel <= 0) {
            const GameDesignManager* design = gameDesignManager.get();
            amount = design ? world().random().range(design->MinimumProfitForLevelFail,
                                                     design->MaximumProfitForLevelFail)
                            : 0;
        } else {
            // A gain of 80 pays 40. A gain of 0 or a net loss takes the branch above instead, so
            // the half is not negative.
            amount = hl::roundToInt(money->ProfitPerLevel * 0.5f);
        }
        // Cleared once the amount has been taken and before SetProfitUI reads it for the label,
        // which would otherwise start from the full gain.
        money->ProfitPerLevel = 0;
    }
    // A lost level always pays: half its net gain, or the consolation when it gained nothing.
    SetProfitUI(amount, true);
    if (hl::SceneObject* panel = failPanel.get())
        startRoutine(
            OPenButton(hl::Handle<hl::SceneObject>(panel->findChild(children::FullscreenButton)), 2.f));
}

void UIManager::SetProfitUI(int _resultProfit, bool saved) {
    // Counted even when there is no MoneyManager, in which case nothing is credited or written.
    resultProfit += _resultProfit;
    hl::Handle<MoneyManager> money = MoneyManager::Instance();
    if (!money) return;
    // Credited before the labels are written, so both are read after the payment.
    if (saved) money->IncreaseMoneyAndWrite(static_cast<float>(_resultProfit));
    hl::Text* label = isSuccees ? labelUnder(successPanel.get(), children::CoinValue)
                                : labelUnder(failPanel.get(), children::CoinValueFail);
    if (label) label->text = profitText(money->ProfitPerLevel);
    ShowTotal();
}

void UIManager::ShowTotal() {
    hl::Handle<MoneyManager> money = MoneyManager::Instance();
    hl::SceneObject* success = successPanel.get();
    hl::SceneObject* fail = failPanel.get();
    // The success screen has priority if both are active; with neither active the method writes
    // nothing.
    const bool onSuccess = success && success->activeInHierarchy();
    if (!money || !(onSuccess || (fail && fail->activeInHierarchy()))) return;
    if (hl::Text* total = labelUnder(onSuccess ? success : fail,
                                     onSuccess ? children::TotalMoney : children::TotalMoneyFail))
        total->text = hl::floatText(money->money) + "$";
}

void UIManager::SetMoneyTexts(float ownMoney, float profitMoney) {
    hl::SceneObject* success = successPanel.get();
    const bool onSuccess = success && success->activeInHierarchy();
    // Unlike ShowTotal, this falls back to the fail panel without testing that it is on show.
    hl::SceneObject* screen = onSuccess ? success : failPanel.get();
    if (hl::Text* profit = labelUnder(screen, onSuccess ? children::CoinValue : children::CoinValueFail))
        profit->text = profitText(profitMoney);
    if (hl::Text* total = labelUnder(screen, onSuccess ? children::TotalMoney : children::TotalMoneyFail))
        total->text = hl::floatText(ownMoney) + "$";
}

// The handle is taken by value, so the routine keeps its own copy through the wait.
hl::Routine UIManager::OPenButton(hl::Handle<hl::SceneObject> but, float delay) {
    // Real time: the button must come even while the game is slowed or stopped.
    co_await hl::waitRealtime(delay);
    // Resolved only now, because the object may have gone during the delay.
    if (hl::SceneObject* button = but.get()) button->setActive(true);
}

void UIManager::TapToContinue() {
    UIBaseManager::TapToContinue();
    // Raised last, so the handlers run after the base class's part of the tap.
    OnLoadNextLevel().raise();
}

void UIManager::TapToRetry() {
    UIBaseManager::TapToRetry();
    OnRetry().raise();
}

} // namespace hatchline
