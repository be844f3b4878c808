// The timed ads as a player meets them: the banner appears once loaded and stays, and an
// interstitial is attempted every interval of game time counted from the latest of the start,
// the last attempt and the close of the last full-screen ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "services/AdPlay.h"
#include "services/AdsSetting.h"
#include "services/LogManager.h"

namespace hatchline {
namespace {

struct TimedPlay : testing::AdPlay {
    TimedPlay()
        : AdPlay([](hl::World& world) { world.createObject("LogManager").addComponent<LogManager>(); }) {
        // Attempts, shown or not, in real seconds of the run.
        hl::InterstitialEvents& events = hl::services().ads().interstitialEvents;
        events.displayed.add([this](const std::string&, const hl::AdInfo&) { attempt(true); });
        events.displayFailed.add(
            [this](const std::string&, const hl::AdError&, const hl::AdInfo&) { attempt(false); });
    }
    void attempt(bool shown) {
        attempts.push_back(driver.runnerTime());
        if (shown) ++shownCount;
    }
    void until(double seconds) {
        while (driver.runnerTime() < seconds - 1e-9)
            driver.stepFrames(1);
    }
    const hl::BannerView* banner() { return network().banner(Key::bannerAndroid); }
    bool bannerVisible() { return banner() && banner()->visible; }

    std::vector<double> attempts;
    int shownCount = 0;
};

struct Change {
    double at;   // real seconds of the run
    float scale; // time scale from then on; < 0: show a rewarded video instead
};

struct ClockCase {
    const char* name;
    std::vector<Change> changes;
    int interstitialLoadFailures;
    std::vector<double> attemptsAt; // real seconds
};

// Every full-screen ad closes itself 2 real seconds after it is shown.
const ClockCase kClock[] = {
    {"EveryIntervalAfterTheLastClose", {}, 0, {120, 242, 364}},
    {"AClosedVideoRestartsTheCount", {{100, -1}}, 0, {222, 344}},
    {"TheClockStandsStillAtTimeScaleZero", {{50, 0}, {80, 1}}, 0, {150, 272, 394}},
    // 3 real s of boost advance the clock 12 s: the attempt at 111, its close at game time 122
    {"ASpeedBoostRunsTheClockFourTimesAsFast", {{100, 4}, {103, 1}}, 0, {111, 233, 355}},
    {"AnAttemptWithoutAnInterstitialStillRestartsIt", {}, 1000, {120, 240, 360}},
};

class InterstitialClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(InterstitialClock, AttemptsComeEveryIntervalOfGameTime) {
    const ClockCase& c = GetParam();
    TimedPlay play;
    play.network().config().autoCloseSeconds = 2;
    play.network().failNextLoads(hl::AdFormat::Interstitial, c.interstitialLoadFailures);
    play.start();
    for (const Change& change : c.changes) {
        play.until(change.at);
        if (change.scale < 0)
            play.ads().ShowRewardedAd();
        else
            play.driver.world().time().timeScale = change.scale;
    }
    play.until(c.attemptsAt.back() + 1);

    ASSERT_EQ(play.attempts.size(), c.attemptsAt.size());
    for (size_t i = 0; i < c.attemptsAt.size(); ++i)
        EXPECT_NEAR(play.attempts[i], c.attemptsAt[i], 0.07) << "attempt " << i;
    EXPECT_EQ(play.shownCount, c.interstitialLoadFailures ? 0 : int(c.attemptsAt.size()));
    EXPECT_EQ(SavedPrefs::getInt(keys::First_IS), 1);
}

INSTANTIATE_TEST_SUITE_P(TimedAds, InterstitialClock, ::testing::ValuesIn(kClock),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimedAds, TheBannerShowsOnceLoadedAndStaysThroughLevelsAndFullScreenAds) {
    TimedPlay play;
    play.network().config().autoCloseSeconds = 2;
    play.start();
    EXPECT_EQ(SavedPrefs::getInt(keys::ZoneLevel), 0);
    play.until(1.4);
    EXPECT_FALSE(play.bannerVisible()) << "requested at the SDK's start, loading";
    EXPECT_EQ(SavedPrefs::getInt(keys::ZoneLevel), 1) << "a fresh install counts its first zone";
    play.until(1.6);
    EXPECT_TRUE(play.bannerVisible());
    play.driver.loadScene(1);
    play.driver.stepSeconds(125);
    EXPECT_EQ(play.shownCount, 1);
    EXPECT_TRUE(play.bannerVisible());
}

TEST(TimedAds, AFailedBannerLoadIsRetriedAndALaterZoneIsKept) {
    TimedPlay play;
    play.driver.store().setInt(keys::ZoneLevel, 4);
    play.network().failNextLoads(hl::AdFormat::Banner, 2);
    play.start();
    play.until(1.6);
    EXPECT_FALSE(play.bannerVisible());
    play.until(7.4); // failed at 1.5 and 4.5; retried 4 s later
    EXPECT_FALSE(play.bannerVisible());
    play.until(9.6);
    EXPECT_TRUE(play.bannerVisible());
    EXPECT_EQ(SavedPrefs::getInt(keys::ZoneLevel), 4);
}

TEST(TimedAds, AnSdkThatStartedBeforeTheFirstFrameStillGetsItsBanner) {
    TimedPlay play;
    play.network().config().startDelay = 0;
    play.start();
    play.until(1.1);
    EXPECT_TRUE(play.bannerVisible());
}

// Without a window nobody taps the close control: an ad closes after its length, and the run
// goes on (every video after the first would otherwise fail behind it).
TEST(TimedAds, WithoutAWindowAnAdClosesAfterItsLength) {
    TimedPlay play;
    play.start();
    play.until(120.1);
    ASSERT_TRUE(play.showing(hl::AdFormat::Interstitial));
    play.until(124.9);
    EXPECT_TRUE(play.network().isShowing());
    play.until(125.2);
    EXPECT_FALSE(play.network().isShowing());
    play.until(246);
    EXPECT_EQ(play.shownCount, 2);
}

// The simulated network needs no key, so ads are on out of the box; the player's setting and
// the run's --no-ads turn every ad off, at once.
TEST(TimedAds, AdsAreOnWithoutAKeyAndTheSettingOrTheRunsFlagTurnsThemOff) {
    struct Case {
        const char* name;
        const char* key;
        bool settingOff, flagOff;
        int shown;
    } cases[] = {
        {"no key", "", false, false, 1},
        {"a key", testing::AdPlay::sdkKey, false, false, 1},
        {"the setting", "", true, false, 0},
        {"the flag", "", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedPlay play;
        hl::services().setAdSdkKey(c.key);
        hl::services().setAdsSwitchedOff(c.flagOff);
        if (c.settingOff) play.driver.store().setInt(keys::AdsEnabled, 0);
        play.network().config().autoCloseSeconds = 2;
        play.start();
        play.driver.stepSeconds(130);
        EXPECT_EQ(play.shownCount, c.shown);
        EXPECT_EQ(play.bannerVisible(), c.shown > 0);
        for (const std::string& line : play.driver.logLines(hl::LogLevel::Debug))
            EXPECT_EQ(line.find(testing::AdPlay::sdkKey), std::string::npos) << line;
    }

    TimedPlay play;
    play.start();
    play.until(2);
    ASSERT_TRUE(play.bannerVisible());
    setAdsEnabled(false); // the settings panel
    play.driver.stepFrames(1);
    EXPECT_FALSE(play.bannerVisible());
    setAdsEnabled(true);
    play.driver.stepFrames(1);
    EXPECT_TRUE(play.bannerVisible());
}

} // namespace
} // namespace hatchline
