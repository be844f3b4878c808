#pragma once
// `hatchline --autoplay` and the balance runs: a scripted player plays the game through the
// run's input script, level after level. Before each frame it looks at the game and, when it
// is free, queues its next gesture: the start button, a buy, a merge or a launch (as its
// profile plays), and the result screen's tap to go on. It skips the guided first level, as a
// player who knows the game would, closes the simulated network's full-screen ads once
// watched, and writes a line for each level it finishes.
#include <cstdint>
#include <functional>

#include "app/autoplay/GreedyMoves.h"
#include "app/autoplay/Profile.h"
#include "app/runner/ScriptPlayer.h"

namespace hatchline {
class SeeCards;
class UIManager;
} // namespace hatchline

namespace hatchline::autoplay {

/// One finished try of a level, as the player saw it.
struct LevelResult {
    int level = 0; // the player's level number
    bool won = false;
    double gameSeconds = 0;
    float moneyBefore = 0, moneyAfter = 0;
    int merges = 0, launches = 0;
    int highestLaunched = 0; // the highest dino level sent down the path; 0 for none
    int upgrades = 0;        // slots opened and platforms raised
};

class AutoPlayer {
  public:
    struct Options {
        Profile profile = Profile::Greedy;
        /// Game seconds between two looks at the board.
        double thinkEvery = 0.25;
    };
    /// Runs when a result screen's button comes up, before the player taps it: a caller may
    /// change the save then (the next scene is chosen from it).
    using LevelHook = std::function<void(hl::World&, const LevelResult&)>;

    AutoPlayer() : AutoPlayer(Options{}) {}
    explicit AutoPlayer(Options options) : options_(options) {}

    /// Before the frame that starts at runner time `now`.
    void beforeFrame(hl::World& world, hl::ScriptPlayer& script, double now);
    void onLevelEnd(LevelHook hook) { onLevelEnd_ = std::move(hook); }
    /// Forgets the level under way: the caller is loading another scene.
    void abandonLevel();

    int levelsWon() const { return won_; }
    int levelsLost() const { return lost_; }
    /// The start button of the level has been tapped and its result has not come up.
    bool playing() const { return started_; }
    /// What the level under way has seen so far (gameSeconds up to `gameTime`).
    LevelResult soFar(hl::World& world) const;

  private:
    void queueTap(hl::ScriptPlayer& script, double now, hl::Vec2 at);
    void queueDrag(hl::ScriptPlayer& script, double now, hl::Vec2 from, hl::Vec2 to);
    void report(hl::World& world, bool won);

    Options options_;
    LevelHook onLevelEnd_;
    bool started_ = false;  // the start button of this level has been tapped
    double busyUntil_ = 0;  // runner time: the last gesture has been played by then
    double retapAt_ = 0;    // runner time: the result screen's button may be tapped again
    double nextLook_ = 0;   // game time of the next look at the board
    double levelStart_ = 0; // game time the level began
    int level_ = 0;         // the player's level number (past the last scene, levels cycle)
    float moneyBefore_ = 0;
    int merges_ = 0, launches_ = 0, dinosBefore_ = -1, highest_ = 0, launching_ = 0;
    int won_ = 0, lost_ = 0;
    int upgradeTaps_ = 0;      // purchases tapped in this visit to the upgrade mode
    int upgrades_ = 0;         // purchases in this level
    float moneyBeforeTap_ = 0; // the balance before the last purchase tap
    float moneyAtUpgrade_ = 0; // the balance when the visit began
    int cardTaps_ = 0;         // taps in this visit to the card collection
    float moneyAtCards_ = 0;   // the balance when that visit began
    hl::Handle<UIManager> ui_;
    hl::Handle<SeeCards> cards_;
    BoardEggsSeen eggsSeen_;
};

} // namespace hatchline::autoplay
