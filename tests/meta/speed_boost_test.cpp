// The speed object on the first level of a player past the guide: quick taps run the game
// four times faster for three game seconds after the last one.
#include <gtest/gtest.h>

#include "FirstLevel.h"
#include "battle/StageControl.h"
#include "core/Keys.h"
#include "flow/UpgradeDinoSlots.h"

namespace hatchline::testing {
namespace {

// Gives each test a fresh first level with the guide finished, so taps on the speed object are
// free to start a boost. The tests tap, step frames or game seconds, and read both the time scale
// and the visible effects, which change a frame apart. looksBoosted() also expects the arrows and
// the streaks to agree whenever it is asked.
struct Boost : ::testing::Test {
    FirstLevel play{{{keys::tutControl, 10}}};
    bool looksBoosted() {
        hl::SceneObject* arrows = play.world().find(names::SpeedUpImage)->findChild(children::SpeedArrows);
        hl::SceneObject* streaks = play.world().find("BoardRig")->findChild(children::SpeedVFX);
        EXPECT_EQ(arrows->activeInHierarchy(), streaks->activeInHierarchy());
        return arrows->activeInHierarchy();
    }
};

TEST_F(Boost, ThreeQuickTapsRunTheGameFourTimesFasterForThreeGameSeconds) {
    play.start();
    play.tapSpeed(2);
    // Lets the window of the first two taps run out, so the next tap counts as the first of a new
    // row.
    play.game.stepSeconds(0.9);
    play.tapSpeed(1);
    play.game.stepFrames(1);
    EXPECT_EQ(play.timeScale(), 1) << "the first two taps ran out of their window";
    EXPECT_FALSE(looksBoosted());

    // These two join the single tap above, which is still within its window, and make three.
    play.tapSpeed(2);
    play.game.stepFrames(1);
    EXPECT_EQ(play.timeScale(), 4);
    EXPECT_TRUE(looksBoosted());
    const double boostedAt = play.world().time().time;
    // 40 frames at speed four are about 2.67 game seconds, still inside the boost; the 8 after
    // them bring it past three.
    play.game.stepFrames(40); // 2/3 s of real time
    EXPECT_TRUE(looksBoosted());
    play.game.stepFrames(8);
    EXPECT_FALSE(looksBoosted()) << "three game seconds are three quarters of a real second";
    // The effects go first and the time scale follows on the next frame.
    play.game.stepFrames(1);
    EXPECT_EQ(play.timeScale(), 1);
    // Frames after the boost's end run at normal speed and add little, so the total stays close to
    // three.
    EXPECT_NEAR(play.world().time().time - boostedAt, 3, 0.2);
}

TEST_F(Boost, ATapEveryGameSecondKeepsTheBoostOn) {
    play.start();
    play.tapSpeed(3);
    for (int second = 0; second < 6; ++second) {
        play.game.stepSeconds(1);
        EXPECT_TRUE(looksBoosted()) << "second " << second;
        // While the boost runs, a single tap is enough to restart its three seconds.
        play.tapSpeed(1);
    }
    play.game.stepSeconds(3.1);
    EXPECT_FALSE(looksBoosted());
    play.game.stepFrames(1);
    EXPECT_EQ(play.timeScale(), 1);
}

TEST_F(Boost, TapsChangeNothingWhileTheUpgradeSceneAStageChangeOrTheFirstGuideStepsRun) {
    play.start();
    auto& upgrade = *play.world().find(names::UpgradeSlots)->getComponent<UpgradeDinoSlots>();
    auto& stages = *play.world().find(names::Stages)->getComponent<StageControl>();
    // Each flag is raised alone, so each has to block the taps by itself.
    for (bool* busy : {&upgrade.onUpgScene, &stages.onStageChange, &play.guide().onFirsTut}) {
        *busy = true;
        play.tapSpeed(3);
        play.game.stepFrames(1);
        EXPECT_FALSE(play.speed().isSpeeding);
        EXPECT_FALSE(looksBoosted());
        *busy = false;
        // Leaves no recent taps behind that could add to those of the next round.
        play.game.stepSeconds(1);
    }
}

} // namespace
} // namespace hatchline::testing
