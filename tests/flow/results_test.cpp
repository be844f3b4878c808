// The end of a level: results screens, payouts and their rounding, and the buttons.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "core/SavedPrefs.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"

namespace hatchline::testing {
namespace {

// One row: how the level ends and what it earned, then the range of the payout, the text shown and
// the profit reported.
struct Payout {
    bool success;
    float earned;                 // the level's net money change before the end
    int creditedMin, creditedMax; // what the end adds to the balance, inclusive
    std::string label;            // empty: the credited amount
    // A negative value skips the check; it is used where the reward is random and no single number
    // can be expected.
    int resultProfit;
};

class Payouts : public ::testing::TestWithParam<Payout> {};

TEST_P(Payouts, TheEndOfALevelPaysAndShowsTheLevelsProfit) {
    const Payout c = GetParam();
    // A balance of 1000 leaves room for the rows that spend, so the largest loss still ends at
    // 960.
    LevelPlay play(2, 1000);
    play.money().IncreaseMoneyAndWrite(c.earned);
    // Read after the level's earnings have been added, so the difference taken later is just what
    // the end of the level pays.
    const float before = play.saved();
    if (c.success)
        play.ui().SuccesGame();
    else
        play.ui().FailGame();
    const float credited = play.saved() - before;
    EXPECT_GE(credited, c.creditedMin);
    EXPECT_LE(credited, c.creditedMax);
    // Casting to int and back changes a value that has a fraction, so equality proves a whole
    // amount.
    EXPECT_EQ(credited, static_cast<float>(static_cast<int>(credited))) << "whole amounts";
    const std::string screen = c.success ? "FullscreenSuccess" : "FullscreenFail";
    EXPECT_TRUE(play.shown(screen));
    // For a random payout the text is built from the amount actually credited, which ties the
    // label to the balance instead of to a fixed number.
    const std::string expected =
        c.label.empty() ? std::string("+").append(std::to_string(static_cast<int>(credited))).append("$")
                        : c.label;
    EXPECT_EQ(play.text(screen + (c.success ? "/CoinValue" : "/CoinValue (1)")), expected);
    if (c.resultProfit >= 0) {
        EXPECT_EQ(play.ui().resultProfit, c.resultProfit);
    }
}

// The random ranges come from LevelSetup, whose maximum is exclusive: 50 to 99 for success and 15
// to 29 for failure. A win with a profit adds nothing, since that money is already in the balance,
// while a loss with a profit adds half of it, rounded.
INSTANTIATE_TEST_SUITE_P(
    Rounding, Payouts,
    ::testing::Values(Payout{true, 0, 50, 99, "", -1},         // nothing earned: the random reward
                      Payout{true, -15, 50, 99, "", -1},       // spent more than earned
                      Payout{true, 57.5f, 0, 0, "+57.5$", 58}, // already credited; 57.5 rounds to 58
                      Payout{true, 56.5f, 0, 0, "+56.5$", 56}, // halves go to the even neighbour
                      Payout{false, 5, 2, 2, "+2$", 2},        // half of 5 is 2.5, rounds to 2
                      Payout{false, 7, 4, 4, "+4$", 4},        // 3.5 rounds to 4
                      Payout{false, 0, 15, 29, "", -1},        // the consolation
                      Payout{false, -40, 15, 29, "", -1}));

TEST(Results, TwoSuccessReportsOfOneKillEndTheLevelOnce) {
    LevelPlay play(2, 1000);
    EventCount succeeded(UIManager::OnSuccess());
    // Clears what was recorded earlier, so the count of 1 below belongs to this level's end.
    hl::services().recordingHaptics()->clear();
    play.ui().SuccesGame();
    const float afterFirst = play.saved();
    play.ui().SuccesGame();
    EXPECT_EQ(succeeded.count, 1);
    EXPECT_EQ(play.saved(), afterFirst) << "one payout";
    EXPECT_EQ(hl::services().recordingHaptics()->playCount(), 1u);
    EXPECT_EQ(hl::services().recordingHaptics()->lastPlayed()->pattern, hl::HapticPattern::Success);
    EXPECT_EQ(play.driver().store().getInt(keys::tutControl, 0), 10);
}

TEST(Results, TheLossPlaysTheFailureHaptic) {
    LevelPlay play(2, 1000);
    hl::services().recordingHaptics()->clear();
    play.ui().FailGame();
    // Stops the test if nothing was played, because the next line dereferences the last recording.
    ASSERT_EQ(hl::services().recordingHaptics()->playCount(), 1u);
    EXPECT_EQ(hl::services().recordingHaptics()->lastPlayed()->pattern, hl::HapticPattern::Failure);
}

TEST(Results, TheResultsButtonComesTwoRealSecondsLaterEvenWithTheGameStopped) {
    for (bool success : {true, false}) {
        LevelPlay play(2, 1000);
        // Stops game time, so a delay counted in scaled time would never run out and the button
        // would stay hidden.
        play.world().time().timeScale = 0;
        success ? play.ui().SuccesGame() : play.ui().FailGame();
        const std::string button =
            success ? "FullscreenSuccess/FullscreenButton" : "FullscreenFail/FullscreenButton";
        // The two steps reach 1.9 s and 2.1 s, on either side of the 2 s delay.
        play.stepRealSeconds(1.9);
        EXPECT_FALSE(play.shown(button)) << success;
        play.stepRealSeconds(0.2);
        EXPECT_TRUE(play.shown(button)) << success;
    }
}

TEST(Results, TheCountingShowsProfitAndTotalOnTheVisibleScreen) {
    LevelPlay play(2, 1000);
    play.ui().FailGame();
    // Takes the total first and the profit second. It is called after FailGame, so it overwrites
    // the texts of the payout, and the failure screen is the one that must change.
    play.ui().SetMoneyTexts(1020.5f, 12);
    EXPECT_EQ(play.text("FullscreenFail/CoinValue (1)"), "+12$");
    EXPECT_EQ(play.text("FullscreenFail/TotalMoney (1)"), "1020.5$");
}

} // namespace
} // namespace hatchline::testing
