#pragma once
// What the balance rows say per level and profile, where the difficulty curve breaks, and
// how the shipped levels meet the balance targets.
#include <map>
#include <string>
#include <vector>

#include "app/balance/BalanceRow.h"

namespace hatchline::balance {

struct Cell {
    int runs = 0;
    double winRate = 0; // won within the tries allowed
    double firstTryWinRate = 0;
    double medianWinSeconds = -1; // of the winning tries; -1 when none won
    double medianMoneyAfter = 0;
    double meanTries = 0;
};

struct LevelLine {
    int level = 0;
    std::string scene;
    bool bonus = false;
    std::map<autoplay::Profile, Cell> cells;
};

/// Something the report says about one level.
struct LevelNote {
    int level = 0;
    std::string why;
};
/// A level easier than the one before, or one no profile wins.
using Break = LevelNote;
/// A level the towers player (towers, the meteor, the cards) plays clearly better than the
/// greedy player, who merges alike but uses none of them.
using Turn = LevelNote;

struct Target {
    std::string what;
    bool met = false;
    std::string measured;
};

struct Summary {
    std::vector<LevelLine> levels;
    std::vector<autoplay::Profile> profiles; // those with rows, in profile order
    std::vector<Break> breaks;
    std::vector<Turn> turns;
    std::vector<Target> targets;
    int seeds = 0;
};

Summary summarise(const std::vector<LevelRow>& rows);

} // namespace hatchline::balance
