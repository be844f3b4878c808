#pragma once
// A scripted player for balance checks: it plays a level scene through the game driver as a
// person would, from the start button to the results screen, with the moves of
// app/autoplay/GreedyMoves (the careless variant never merges).
#include <string>

#include "support/GameDriver.h"

namespace hatchline::testing {

struct PlayResult {
    enum class Outcome { Won, Lost, Undecided } outcome = Outcome::Undecided;
    double gameSeconds = 0;
    float money = 0;
    int launches = 0;
    int merges = 0;
    int highestLaunched = 0;
    /// The base's health left, as a share of its full health.
    float baseLeft = 1;
    std::string describe() const;
};

class GreedyPlayer {
  public:
    struct Options {
        bool merges = true;
        /// Game seconds between two looks at the board.
        double thinkEvery = 0.25;
        /// The run gives up (Undecided) after this much game time.
        double giveUpAfter = 600;
    };

    GreedyPlayer(hl::testing::GameDriver& game, Options options);
    explicit GreedyPlayer(hl::testing::GameDriver& game) : GreedyPlayer(game, Options{}) {}

    /// Taps the start button of the loaded level scene and plays until its result shows.
    PlayResult play();
    /// One look at the board: buys, merges or launches at most one thing.
    void act();

  private:
    hl::testing::GameDriver& game_;
    Options options_;
    PlayResult result_;
};

} // namespace hatchline::testing
