// The guided first level can be played through whatever a first-time player taps first.
#include <gtest/gtest.h>

#include "FirstLevel.h"
#include "core/Keys.h"

namespace hatchline::testing {
namespace {

TEST(GuideReach, TheStartScreensUpgradeLinesWaitUntilTheGuideIsDone) {
    const std::string line = std::string(names::UpgradeButtons) + "/" + children::Upgrade1;
    // Where the first line stands once the guide is done; a finished player can buy it.
    FirstLevel finished({{keys::tutControl, 10}}, 100);
    const std::optional<hl::Vec2> at = finished.game.screenPointOf(line);
    ASSERT_TRUE(at);
    finished.game.tap(*at);
    EXPECT_LT(finished.game.store().getFloat("Money", 0), 100);

    FirstLevel play;
    const float money = play.game.store().getFloat("Money", 0);
    EXPECT_FALSE(play.world().findWithTag(tags::Canvas)->findChild(line)->activeInHierarchy());
    play.game.tap(*at); // lands on the start screen instead, which starts the level
    play.game.stepSeconds(0.2);
    EXPECT_EQ(play.game.store().getFloat("Money", 0), money) << "the guide's money is kept for its eggs";
    play.playToMergeStep();
}

} // namespace
} // namespace hatchline::testing
