#include "app/autoplay/AutoPlayer.h"

#include "app/autoplay/AbilityMoves.h"
#include "app/autoplay/CardMoves.h"
#include "app/autoplay/UpgradeMoves.h"

#include <algorithm>
#include <cstdio>

#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/input/TargetResolvers.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"

namespace hatchline::autoplay {
namespace {

// A frame at the slowest rate a run may use, so that a queued gesture has surely been played.
constexpr double kFrameAllowance = 1.0 / 20;
// Real seconds a full-screen ad is watched before it is closed (a rewarded one also to its reward).
constexpr double kWatchAdSeconds = 3;
// Runner seconds before the result screen's button is tapped again, should it still show.
constexpr double kRetapSeconds = 5.0;
// Purchases at most in one visit to the upgrade mode, and the game seconds to wait before the
// next visit when one bought nothing (a tap that missed).
constexpr int kUpgradesPerVisit = 4;
constexpr double kUpgradeBackOff = 10;
// Taps at most in one visit to the card collection (a carousel slide, an opening, the purchase).
constexpr int kCardTapsPerVisit = 12;

// The result screen's button that goes on (next level or retry) once it has come up.
hl::Button* resultButton(const UIManager* ui, bool& won) {
    if (!ui) return nullptr;
    for (bool success : {true, false}) {
        hl::SceneObject* panel = (success ? ui->successPanel : ui->failPanel).get();
        if (!panel || !panel->activeInHierarchy()) continue;
        hl::SceneObject* holder = panel->findChild(children::FullscreenButton);
        hl::Button* button = holder ? holder->getComponentInChildren<hl::Button>() : nullptr;
        if (button && button->isActiveAndEnabled()) {
            won = success;
            return button;
        }
    }
    return nullptr;
}

} // namespace

void AutoPlayer::queueTap(hl::ScriptPlayer& script, double now, hl::Vec2 at) {
    hl::ScriptCommand tap;
    tap.time = now;
    tap.action = hl::ScriptCommand::Action::Tap;
    tap.target = hl::ScriptTarget::at(at);
    script.add(tap);
    busyUntil_ = now + 3 * kFrameAllowance;
}

void AutoPlayer::queueDrag(hl::ScriptPlayer& script, double now, hl::Vec2 from, hl::Vec2 to) {
    hl::ScriptCommand drag;
    drag.time = now;
    drag.action = hl::ScriptCommand::Action::Drag;
    drag.target = hl::ScriptTarget::at(from);
    drag.to = hl::ScriptTarget::at(to);
    drag.seconds = kDragSeconds;
    script.add(drag);
    busyUntil_ = now + kDragSeconds + 3 * kFrameAllowance;
}

LevelResult AutoPlayer::soFar(hl::World& world) const {
    LevelResult result;
    result.level = level_;
    result.gameSeconds = world.time().time - levelStart_;
    result.moneyBefore = moneyBefore_;
    result.moneyAfter = world.store().getFloat(keys::Money, 0);
    result.merges = merges_;
    result.launches = launches_;
    result.highestLaunched = highest_;
    result.upgrades = upgrades_;
    return result;
}

void AutoPlayer::abandonLevel() {
    started_ = false;
    dinosBefore_ = -1;
    ui_ = {};
}

void AutoPlayer::report(hl::World& world, bool won) {
    (won ? won_ : lost_) += 1;
    LevelResult result = soFar(world);
    result.won = won;
    char line[160];
    std::snprintf(line, sizeof line,
                  "autoplay: level %d %s after %.1f game s, %d merges, %d launches, money %.0f", level_,
                  won ? "won" : "lost", result.gameSeconds, merges_, launches_,
                  static_cast<double>(result.moneyAfter));
    world.console().log(line);
    if (onLevelEnd_) onLevelEnd_(world, result);
}

void AutoPlayer::beforeFrame(hl::World& world, hl::ScriptPlayer& script, double now) {
    if (now < busyUntil_) return;
    const double gameTime = world.time().time;

    // A full-screen ad takes the pointer: the player watches it (a rewarded one to its reward)
    // and closes it.
    hl::Services* services = world.staticsIfAny<hl::Services>();
    if (hl::SimulatedAdNetwork* ads = services ? services->simulatedAds() : nullptr;
        ads && ads->isShowing()) {
        if (ads->secondsOnScreen() >= kWatchAdSeconds && ads->secondsUntilReward() <= 0) ads->closeShownAd();
        return;
    }

    // The upgrade mode stops game time: its taps are paced by runner time alone.
    if (upgradeModeOpen(world)) {
        const float money = world.store().getFloat(keys::Money, 0);
        if (upgradeTaps_ > 0 && money < moneyBeforeTap_) ++upgrades_;
        moneyBeforeTap_ = money;
        // Purchases only while the level is played; otherwise (a tap that opened it as the level
        // ended) it is closed at once.
        std::optional<UpgradeTarget> target =
            started_ && upgradeTaps_ < kUpgradesPerVisit ? cheapestUpgrade(world) : std::nullopt;
        std::optional<hl::Vec2> at = target ? hl::screenPointOf(*target->tapped) : upgradeButtonPoint(world);
        if (!at) return;
        if (target) ++upgradeTaps_;
        queueTap(script, now, *at);
        if (!target) {
            const bool bought = world.store().getFloat(keys::Money, 0) < moneyAtUpgrade_;
            nextLook_ = gameTime + (bought ? options_.thinkEvery : kUpgradeBackOff);
        }
        return;
    }
    // The card collection stops game time too.
    if (cardsPanelOpen(world, cards_)) {
        const bool bought = world.store().getFloat(keys::Money, 0) < moneyAtCards_;
        std::optional<hl::Vec2> at =
            cardPanelTap(world, bought || cardTaps_ >= kCardTapsPerVisit || !started_);
        if (!at) return;
        ++cardTaps_;
        queueTap(script, now, *at);
        return;
    }
    // A launch counts once the hatch has handed the dino to the path.
    if (dinosBefore_ >= 0 && gameTime >= nextLook_) {
        if (dinosOnThePath(world) > dinosBefore_) {
            ++launches_;
            highest_ = std::max(highest_, launching_);
        }
        dinosBefore_ = -1;
    }

    // The result screen: one line for the level, then the tap that goes on, tried again every
    // so often until the next scene is there.
    // The level's interface manager, found again after each scene load.
    if (!ui_) ui_ = hl::Handle<UIManager>(world.findObjectOfType<UIManager>());
    bool won = false;
    if (hl::Button* goOn = resultButton(ui_.get(), won)) {
        if (now < retapAt_) return;
        if (std::optional<hl::Vec2> at = hl::screenPointOf(goOn->object())) {
            if (started_) report(world, won);
            started_ = false;
            queueTap(script, now, *at);
            retapAt_ = now + kRetapSeconds;
        }
        return;
    }
    if (!started_) {
        hl::SceneObject* start = hl::findObjectPath(world, kStartButton);
        if (!start || !start->activeInHierarchy()) return;
        std::optional<hl::Vec2> at = hl::screenPointOf(*start);
        if (!at) return;
        passGuide(world);
        queueTap(script, now, *at);
        started_ = true;
        level_ = world.store().getInt(keys::Level, world.activeSceneIndex());
        levelStart_ = gameTime;
        nextLook_ = gameTime + options_.thinkEvery;
        moneyBefore_ = world.store().getFloat(keys::Money, 0);
        merges_ = launches_ = highest_ = upgrades_ = 0;
        dinosBefore_ = -1;
        return;
    }
    if (options_.profile == Profile::Idle || gameTime < nextLook_ || !boardReady(world)) return;

    const bool spends = options_.profile == Profile::Greedy || options_.profile == Profile::Towers;
    if (spends && cheapestUpgrade(world)) {
        if (std::optional<hl::Vec2> at = upgradeButtonPoint(world)) {
            upgradeTaps_ = 0;
            moneyAtUpgrade_ = moneyBeforeTap_ = world.store().getFloat(keys::Money, 0);
            queueTap(script, now, *at);
            return;
        }
    }

    nextLook_ = gameTime + options_.thinkEvery;
    if (options_.profile == Profile::Towers) {
        if (std::optional<hl::Vec2> at = cardVisitTap(world)) {
            cardTaps_ = 0;
            moneyAtCards_ = world.store().getFloat(keys::Money, 0);
            queueTap(script, now, *at);
            return;
        }
        if (std::optional<hl::Vec2> at = abilityTap(world)) {
            queueTap(script, now, *at);
            return;
        }
    }
    std::optional<Move> move;
    // Nobody of ours on the path: the first dino goes out before the enemies close the way.
    if (spends && dinosOnThePath(world) == 0) move = launchStrongest(world, &eggsSeen_);
    if (!move) move = nextMove(world, options_.profile != Profile::Careless, &eggsSeen_);
    if (!move) return;
    if (move->kind == Move::Kind::Buy) {
        queueTap(script, now, move->from);
        return;
    }
    queueDrag(script, now, move->from, move->to);
    nextLook_ += settleAfter(move->kind);
    if (move->kind == Move::Kind::Merge) {
        ++merges_;
    } else {
        dinosBefore_ = dinosOnThePath(world);
        launching_ = move->level;
    }
}

} // namespace hatchline::autoplay
