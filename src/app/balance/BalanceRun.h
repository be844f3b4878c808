#pragma once
// One balance run: a fresh game (a save in memory, its own world) played by one profile with
// one seed from a level number to another, level after level, as the player would: a lost
// level is tried again, up to a number of tries, after which the run goes on to the next.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/autoplay/Profile.h"
#include "app/balance/BalanceRow.h"
#include "content/data/LevelData.h"

namespace hatchline::balance {

struct RunPlan {
    autoplay::Profile profile = autoplay::Profile::Greedy;
    std::uint64_t seed = 1;
    int firstLevel = 1, lastLevel = 1; // player level numbers, both played
    int maxTries = 3;
    /// Game seconds after which a try that has not ended counts as undecided.
    double giveUpAfter = 600;
    int fps = 60;
    int width = 540, height = 960;
    /// The runs' worlds skip the looks no one sees; the same plan shown must play the same.
    bool shown = false;
};

/// Plays the plan; `emit` gets one row per level, in order. Throws std::runtime_error when
/// the game throws or a move cannot be played.
void playRun(const RunPlan& plan, std::shared_ptr<const LevelData> data,
             const std::function<void(const LevelRow&)>& emit);

/// The build index of the level scene for a player level number (levels cycle past the last).
int sceneIndexOf(int level, int sceneCount);

} // namespace hatchline::balance
