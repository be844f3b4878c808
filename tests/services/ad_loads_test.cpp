// Keeping an interstitial and a rewarded video loaded: failed loads retry after growing delays
// of game time with one failure counter for both formats, and closes and failed shows reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "services/AdPlay.h"

namespace hatchline {
namespace {

struct LoadPlay : testing::AdPlay {
    /// Steps 60 Hz frames until `seconds` of the run have passed.
    void until(double seconds) {
        while (driver.runnerTime() < seconds - 1e-9)
            driver.stepFrames(1);
    }
    bool rewardedReady() { return ads().IsRewardedVideoAdAvailable(); }
};

struct RetryCase {
    const char* name;
    int rewardedFails, interstitialFails;
    double freezeFor; // seconds of time scale 0 from 5 s on
    double rewardedReadyAt, interstitialReadyAt;
};

// Both formats load at 0.5 s and answer 1 s later, the video first. A success of either resets
// the shared counter, so a failure right after the other's success waits only 2 s again.
const RetryCase kRetries[] = {
    // video fails at 1.5 (2 s), the interstitial's success resets; 4.5 (2 s), 7.5 (4 s)
    {"VideoAloneIsResetByTheInterstitial", 3, 0, 0, 12.5, 1.5},
    // interstitial fails at 1.5 (2 s), 4.5 (4 s), 9.5 (8 s)
    {"InterstitialDelaysDouble", 0, 3, 0, 1.5, 18.5},
    // 2, 4, 8, 16, 32, 64, 64 s, each retry taking its 1 s load
    {"DelaysStopGrowingAt64", 0, 7, 0, 1.5, 198.5},
    // the video's retry due at 6.5 s of game time waits out 20 s at time scale 0
    {"RetriesWaitInGameTime", 3, 0, 20, 32.5, 1.5},
};

class AdRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(AdRetries, EachFormatIsReadyWhenItsRetriesHaveRunOut) {
    const RetryCase& c = GetParam();
    LoadPlay play;
    play.network().failNextLoads(hl::AdFormat::Rewarded, c.rewardedFails);
    play.network().failNextLoads(hl::AdFormat::Interstitial, c.interstitialFails);
    play.start();
    const double first = std::min(c.rewardedReadyAt, c.interstitialReadyAt);
    const double last = std::max(c.rewardedReadyAt, c.interstitialReadyAt);
    for (double t : {first - 0.1, first + 0.1, last - 0.1, last + 0.1}) {
        if (c.freezeFor > 0 && t > 5) {
            play.until(5);
            play.driver.world().time().timeScale = 0;
            play.until(5 + c.freezeFor);
            play.driver.world().time().timeScale = 1;
        }
        play.until(t);
        EXPECT_EQ(play.rewardedReady(), t > c.rewardedReadyAt) << "video at " << t << " s";
        EXPECT_EQ(play.interstitialReady(), t > c.interstitialReadyAt) << "interstitial at " << t << " s";
    }
    EXPECT_EQ(play.ads().retryAttempt, 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, AdRetries, ::testing::ValuesIn(kRetries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdLoads, OneCounterServesBothFormats) {
    LoadPlay play;
    play.network().failNextLoads(hl::AdFormat::Interstitial, 3);
    play.start();
    play.until(9.6); // the interstitial's third failure
    ASSERT_EQ(play.ads().retryAttempt, 3);
    ASSERT_TRUE(play.rewardedReady());

    // The watched video's reload fails: the fourth failure in a row waits 16 s, not 2.
    play.network().failNextLoads(hl::AdFormat::Rewarded, 1);
    play.ads().ShowRewardedAd();
    play.until(10);
    play.close(); // reload answered at 11 s, retried at 27 s, loaded at 28 s
    play.until(27.9);
    EXPECT_FALSE(play.rewardedReady());
    EXPECT_TRUE(play.interstitialReady()) << "its own retry at 17.5 s loaded";
    play.until(28.1);
    EXPECT_TRUE(play.rewardedReady());
}

TEST(AdLoads, AClosedOrUnshowableInterstitialIsReplacedByANewLoad) {
    LoadPlay play;
    play.start();
    play.until(1.6);
    hl::AdMediation& sdk = hl::services().ads();

    sdk.showInterstitial(Key::intsAndroid);
    play.driver.stepFrames(1);
    ASSERT_TRUE(play.showing(hl::AdFormat::Interstitial));
    play.close();
    EXPECT_FALSE(play.interstitialReady());
    play.realSeconds(1.1);
    EXPECT_TRUE(play.interstitialReady()) << "the close reloads";

    play.network().failNextShows(hl::AdFormat::Interstitial, 1);
    sdk.showInterstitial(Key::intsAndroid);
    play.driver.stepFrames(1);
    EXPECT_FALSE(play.network().isShowing());
    play.realSeconds(1.1);
    EXPECT_TRUE(play.interstitialReady()) << "the failed show reloads";
    EXPECT_EQ(play.ads().retryAttempt, 0);
}

TEST(AdLoads, TheBannerIsCreatedAtTheBottomOnWhiteButNeitherLoadedNorShown) {
    LoadPlay play;
    play.start();
    EXPECT_EQ(play.network().banner(Key::bannerAndroid), nullptr);
    play.until(1.6);
    const hl::BannerView* banner = play.network().banner(Key::bannerAndroid);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, hl::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->background, hl::Color::white());
    EXPECT_FALSE(banner->loaded);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(play.ads().banner_placementKey, Key::bannerAndroid);
    EXPECT_EQ(play.ads().interstitial_placementKey, Key::intsAndroid);
}

} // namespace
} // namespace hatchline
