/*
 * Plays one loaded level in a cycle of look, move and wait. play() listens for the win and fail
 * events, passes the guide and taps start, then calls act() at intervals until an event sets the
 * outcome or the time limit is reached. act() asks autoplay for a single move, carries it out with
 * the driver's taps and drags and counts it in result_, which play() completes from the clock, the
 * store and the base.
 */
#include "support/player/GreedyPlayer.h"

#include <algorithm>
#include <cstdio>

#include "app/autoplay/GreedyMoves.h"
#include "battle/Base.h"
#include "core/Keys.h"
#include "flow/UIManager.h"

namespace hatchline::testing {
std::string PlayResult::describe() const {
    const char* word = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "undecided";
    char line[200];
    // baseLeft is a share, so 0.5 prints as 50 %. Text beyond 199 characters would be cut.
    std::snprintf(line, sizeof line,
                  "%s after %.1f game s, money %.0f, base %.0f %%, %d launches (highest level %d), %d merges",
                  word, gameSeconds, static_cast<double>(money), static_cast<double>(baseLeft * 100),
                  launches, highestLaunched, merges);
    return line;
}

GreedyPlayer::GreedyPlayer(hl::testing::GameDriver& game, Options options) : game_(game), options_(options) {}

PlayResult GreedyPlayer::play() {
    hl::World& world = game_.world();
    PlayResult::Outcome outcome = PlayResult::Outcome::Undecided;
    // Both handlers hold a reference to the local outcome, so they must be removed before play()
    // returns.
    const uint64_t won = UIManager::OnSuccess().add([&] { outcome = PlayResult::Outcome::Won; });
    const uint64_t lost = UIManager::OnFail().add([&] { outcome = PlayResult::Outcome::Lost; });
    const double begin = world.time().time;
    game_.stepFrames(2);
    autoplay::passGuide(world);
    game_.tapObject(autoplay::kStartButton);
    game_.stepSeconds(0.2);
    // The limit is checked between moves, so a move already begun is finished first.
    while (outcome == PlayResult::Outcome::Undecided && world.time().time - begin < options_.giveUpAfter) {
        act();
        game_.stepSeconds(options_.thinkEvery);
    }
    UIManager::OnSuccess().remove(won);
    UIManager::OnFail().remove(lost);
    result_.outcome = outcome;
    result_.gameSeconds = world.time().time - begin;
    result_.money = game_.store().getFloat(keys::Money, 0);
    // Without a base, or with a full health of zero, baseLeft keeps its earlier value. Health
    // below zero counts as 0; 25 of 100 gives 0.25.
    if (auto bases = world.findObjectsOfType<Base>(); !bases.empty() && bases[0]->baseHealth > 0)
        result_.baseLeft = std::max(0.f, bases[0]->tempHealth / bases[0]->baseHealth);
    return result_;
}

void GreedyPlayer::act() {
    hl::World& world = game_.world();
    // Doing nothing is a valid turn: play() waits and looks again.
    if (!autoplay::boardReady(world)) return;
    std::optional<autoplay::Move> move = autoplay::nextMove(world, options_.merges);
    if (!move) return;
    switch (move->kind) {
    case autoplay::Move::Kind::Buy:
        game_.tap(move->from);
        game_.stepFrames(2);
        return;
    case autoplay::Move::Kind::Merge:
        game_.drag(move->from, move->to, autoplay::kDragSeconds);
        game_.stepSeconds(autoplay::settleAfter(move->kind));
        ++result_.merges;
        return;
    case autoplay::Move::Kind::Launch: {
        const int before = autoplay::dinosOnThePath(world);
        game_.drag(move->from, move->to, autoplay::kDragSeconds);
        game_.stepSeconds(autoplay::settleAfter(move->kind));
        // A launch counts only if the path holds more dinosaurs once the drag has settled, say 3
        // after 2.
        if (autoplay::dinosOnThePath(world) > before) {
            ++result_.launches;
            result_.highestLaunched = std::max(result_.highestLaunched, move->level);
        }
        return;
    }
    }
}

} // namespace hatchline::testing
