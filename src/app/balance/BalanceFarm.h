#pragma once
// Plays many balance runs at once, each in a process of its own (the engine keeps one
// current world and a few caches per process, so worlds do not share a process), and
// gathers their rows. A progress bar on the terminal counts the levels played.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/balance/BalanceRow.h"
#include "app/balance/BalanceRun.h"

namespace hatchline::balance {

struct FarmResult {
    std::vector<LevelRow> rows; // sorted by level, profile, seed
    std::string error;          // the first run that failed; empty when all went well
    double wallSeconds = 0;
    int processes = 0;
};

/// Runs every plan, at most `jobs` at a time. `progress` gets the bar (only drawn when it is
/// a terminal, `tty`).
FarmResult runFarm(const std::vector<RunPlan>& plans, std::shared_ptr<const LevelData> data, int jobs,
                   std::ostream& progress, bool tty);

} // namespace hatchline::balance
