// Traps a player can walk into: whatever frame a press lands on, the game comes back.
#include <gtest/gtest.h>

#include "EconomyPlay.h"

namespace hatchline::testing {
namespace {

// Broke, with one egg on the board: the upgrade scene puts the egg away, and the board's
// money check of the same frame must not take that for an empty board and offer a free egg,
// which would refuse the press that closes the scene while game time stands still.
TEST(Freezes, TheUpgradeSceneClosesAgainWhicheverFrameItOpensOn) {
    // Twelve frames span the check's 0.2 s period: every offset from it.
    for (int offset = 0; offset < 14; ++offset) {
        SCOPED_TRACE("opened " + std::to_string(offset) + " frames in");
        EconomySetup setup;
        setup.money = static_cast<float>(10);
        EconomyPlay play(setup);
        play.start();
        play.game().stepSeconds(0.3);
        play.game().tapObject(EconomyPlay::platformPath(2));
        ASSERT_LT(play.money(), 10) << "the egg took the money";
        play.game().stepSeconds(1.5);
        play.game().stepFrames(offset);
        play.toggleUpgradeScene();
        ASSERT_TRUE(play.upgrade().onUpgScene);
        play.realSeconds(0.5);
        play.toggleUpgradeScene();
        EXPECT_FALSE(play.upgrade().onUpgScene);
        EXPECT_EQ(play.world().time().timeScale, 1);
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace hatchline::testing
