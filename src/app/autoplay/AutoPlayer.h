#pragma once
// `hatchline --autoplay`: the greedy player plays the game through the run's input script,
// level after level. Before each frame it looks at the game and, when it is free, queues its
// next gesture: the start button, a buy, a merge or a launch, and the result screen's tap to
// go on. It skips the guided first level, as a player who knows the game would, closes the
// simulated network's full-screen ads once watched, and writes a line for each level it finishes.
#include <cstdint>

#include "app/autoplay/GreedyMoves.h"
#include "app/runner/ScriptPlayer.h"

namespace hatchline {
class UIManager;
}

namespace hatchline::autoplay {

class AutoPlayer {
  public:
    struct Options {
        bool merges = true;
        /// Game seconds between two looks at the board.
        double thinkEvery = 0.25;
    };
    AutoPlayer() : AutoPlayer(Options{}) {}
    explicit AutoPlayer(Options options) : options_(options) {}

    /// Before the frame that starts at runner time `now`.
    void beforeFrame(hl::World& world, hl::ScriptPlayer& script, double now);

    int levelsWon() const { return won_; }
    int levelsLost() const { return lost_; }

  private:
    void queueTap(hl::ScriptPlayer& script, double now, hl::Vec2 at);
    void queueDrag(hl::ScriptPlayer& script, double now, hl::Vec2 from, hl::Vec2 to);
    void report(hl::World& world, bool won);

    Options options_;
    bool started_ = false;  // the start button of this level has been tapped
    double busyUntil_ = 0;  // runner time: the last gesture has been played by then
    double retapAt_ = 0;    // runner time: the result screen's button may be tapped again
    double nextLook_ = 0;   // game time of the next look at the board
    double levelStart_ = 0; // game time the level began
    int level_ = 0;         // the player's level number (past the last scene, levels cycle)
    int merges_ = 0, launches_ = 0, dinosBefore_ = -1;
    int won_ = 0, lost_ = 0;
    hl::Handle<UIManager> ui_;
};

} // namespace hatchline::autoplay
