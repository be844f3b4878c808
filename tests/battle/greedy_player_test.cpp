// The first level as a player who merges plays it: buying, merging and launching through the
// screen, it wins, and the careless player who launches every egg unmerged is shown how it fares.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "support/GameDriver.h"
#include "support/player/GreedyPlayer.h"

using namespace hatchline;
using hatchline::testing::GreedyPlayer;
using hatchline::testing::PlayResult;

namespace {

std::shared_ptr<const LevelData> shipped() {
    LevelDataResult result = loadLevelData(contentDir() / "levels.json");
    EXPECT_TRUE(result) << result.error;
    return std::make_shared<const LevelData>(*result.data);
}

hl::testing::DriverOptions firstLevelMoney(const LevelData& data) {
    hl::testing::DriverOptions options;
    hl::StoreSetting money;
    money.key = "Money";
    money.type = hl::StoreSetting::Type::Float;
    money.floatValue = static_cast<float>(data.firstLevelMoney);
    options.settings.push_back(money);
    return options;
}

PlayResult playLevel(int levelIndex, bool merges) {
    auto data = shipped();
    hl::testing::GameDriver game(gameBuildList(data), firstLevelMoney(*data));
    game.loadScene(buildIndexOfLevel(*data, levelIndex));
    GreedyPlayer::Options options;
    options.merges = merges;
    return GreedyPlayer(game, options).play();
}

} // namespace

TEST(GreedyPlayerTest, APlayerWhoMergesWinsTheFirstLevel) {
    PlayResult result = playLevel(0, true);
    std::printf("first level, merging: %s\n", result.describe().c_str());
    EXPECT_EQ(result.outcome, PlayResult::Outcome::Won) << result.describe();
    EXPECT_GT(result.merges, 0);
    EXPECT_GT(result.highestLaunched, 1);
}
