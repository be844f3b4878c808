// One balance run in process: the looks a run skips because no one sees them change nothing the
// game decides, so a run plays the same levels the same way whether its world is shown or not.
#include <gtest/gtest.h>

#include "app/balance/BalanceRun.h"
#include "support/ShippedContent.h"

namespace {

using namespace hatchline;

std::vector<std::string> play(balance::RunPlan plan, const std::shared_ptr<const LevelData>& data) {
    std::vector<std::string> rows;
    balance::playRun(plan, data,
                     [&](const balance::LevelRow& row) { rows.push_back(balance::csvLine(row)); });
    return rows;
}

TEST(BalanceRun, AShownWorldPlaysTheSameAsAnUnseenOne) {
    LevelDataResult loaded = loadLevelData(contentDir() / "levels.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const auto data = std::make_shared<const LevelData>(std::move(*loaded.data));
    for (autoplay::Profile profile : {autoplay::Profile::Greedy, autoplay::Profile::Towers}) {
        balance::RunPlan plan;
        plan.profile = profile;
        plan.lastLevel = 3;
        const std::vector<std::string> unseen = play(plan, data);
        plan.shown = true;
        EXPECT_EQ(play(plan, data), unseen) << autoplay::profileName(profile);
        EXPECT_EQ(unseen.size(), 3u);
    }
}

} // namespace
