// Rewarded videos through the ad wrapper on the simulated network: readiness, the reward
// and close sequence that callers rely on, pending subscriptions and load retries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Key.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdNetworkManager.h"
#include "support/GameDriver.h"

namespace hatchline {
namespace {

// A caller that pays with a video: subscribes both events, asks, and leaves on the close.
class VideoCaller : public hl::ComponentBase<VideoCaller> {
  public:
    std::vector<std::string>* log = nullptr;
    void ask() {
        AdNetworkManager::RewardSuccess().add(this, &VideoCaller::rewarded);
        AdNetworkManager::RewardHidden().add(this, &VideoCaller::closed);
        AdNetworkManager::Instance()->ShowRewardedAd();
    }
    void rewarded() { log->push_back(name() + " reward"); }
    void closed() {
        log->push_back(name() + " close");
        AdNetworkManager::RewardSuccess().remove(this, &VideoCaller::rewarded);
        AdNetworkManager::RewardHidden().remove(this, &VideoCaller::closed);
    }
};

struct AdPlay {
    std::vector<std::string> log;
    hl::testing::GameDriver driver{
        {[](hl::World& world) {
             auto& ads = world.createObject("AdNetworkManager").addComponent<AdNetworkManager>();
             ads.Rewarded_PlacementKey_Android = Key::rewardedAndroid;
             ads.Rewarded_PlacementKey_IOS = Key::rewardedIos;
         },
         [](hl::World& world) { world.createObject("Level"); }}};
    hl::SimulatedAdNetwork& network = *hl::services().simulatedAds();

    AdPlay() {
        driver.console().setCapture(true);
        hl::services().setAdSdkKey("test-key-not-a-real-one");
    }
    void start() { driver.loadScene(0); }
    AdNetworkManager& ads() { return *AdNetworkManager::Instance(); }
    VideoCaller& caller(const std::string& name) {
        auto& c = driver.world().createObject(name).addComponent<VideoCaller>();
        c.log = &log;
        return c;
    }
    void realSeconds(double seconds) { driver.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST(RewardedAds, AVideoIsReadyOnlyOnceTheSdkHasStartedAndLoadedOne) {
    AdPlay play;
    play.start();
    EXPECT_FALSE(play.ads().IsRewardedVideoAdAvailable());
    EXPECT_EQ(play.ads().rewarded_placementKey, Key::rewardedAndroid);
    play.realSeconds(1.4); // started at 0.5 s, loading for 1 s
    EXPECT_FALSE(play.ads().IsRewardedVideoAdAvailable());
    play.realSeconds(0.2);
    EXPECT_TRUE(play.ads().IsRewardedVideoAdAvailable());
    play.driver.loadScene(1);
    EXPECT_TRUE(play.ads().IsRewardedVideoAdAvailable()) << "the wrapper survives the level load";
}

TEST(RewardedAds, AWatchedVideoRewardsThenClosesAndAnEarlyCloseOnlyCloses) {
    AdPlay play;
    play.start();
    play.realSeconds(1.6);
    VideoCaller& caller = play.caller("Platform");
    caller.ask();
    play.realSeconds(5.1); // the watch time
    EXPECT_EQ(play.log, std::vector<std::string>{"Platform reward"});
    EXPECT_TRUE(play.driver.logged("Rewarded user: 1 Reward"));
    play.network.closeShownAd();
    play.driver.stepFrames(1);
    EXPECT_EQ(play.log, (std::vector<std::string>{"Platform reward", "Platform close"}));
    EXPECT_EQ(AdNetworkManager::RewardSuccess().count(), 0u);
    EXPECT_EQ(AdNetworkManager::RewardHidden().count(), 0u);

    // The close reloads; the next video is closed before it has earned anything.
    play.realSeconds(1.1);
    ASSERT_TRUE(play.ads().IsRewardedVideoAdAvailable());
    play.log.clear();
    caller.ask();
    play.realSeconds(1);
    play.network.closeShownAd();
    play.driver.stepFrames(1);
    EXPECT_EQ(play.log, std::vector<std::string>{"Platform close"});
}

TEST(RewardedAds, AskingWithoutAVideoLeavesBothCallersWaitingForTheNextOne) {
    AdPlay play;
    play.start();
    play.network.failNextLoads(hl::AdFormat::Rewarded, 1);
    play.realSeconds(1.6);
    ASSERT_FALSE(play.ads().IsRewardedVideoAdAvailable());
    play.caller("Slot").ask();
    play.caller("Platform").ask();
    EXPECT_FALSE(play.network.isShowing());
    EXPECT_EQ(AdNetworkManager::RewardSuccess().count(), 2u);

    play.driver.stepSeconds(2.0); // the retry after the first failure
    play.realSeconds(1.1);
    ASSERT_TRUE(play.ads().IsRewardedVideoAdAvailable());
    play.caller("Card").ask();
    play.realSeconds(5.1);
    play.network.closeShownAd();
    play.driver.stepFrames(1);
    EXPECT_EQ(play.log, (std::vector<std::string>{"Slot reward", "Platform reward", "Card reward",
                                                  "Slot close", "Platform close", "Card close"}));
    EXPECT_EQ(AdNetworkManager::RewardHidden().count(), 0u);
}

TEST(RewardedAds, FailedLoadsRetryAfterGrowingGameTimeDelays) {
    AdPlay play;
    play.start();
    play.network.failNextLoads(hl::AdFormat::Rewarded, 3);
    play.realSeconds(1.6); // first failure
    EXPECT_EQ(play.ads().retryAttempt, 1);
    play.realSeconds(2.0 + 1.0); // retried after 2 s, failed again
    EXPECT_EQ(play.ads().retryAttempt, 2);
    play.realSeconds(3.8);
    EXPECT_EQ(play.ads().retryAttempt, 2) << "the next retry waits 4 s";
    play.realSeconds(0.3 + 1.0);
    EXPECT_EQ(play.ads().retryAttempt, 3);
    play.driver.world().time().timeScale = 0;
    play.realSeconds(20);
    EXPECT_FALSE(play.ads().IsRewardedVideoAdAvailable()) << "the delay counts game time";
    play.driver.world().time().timeScale = 1;
    play.realSeconds(8.1 + 1.0);
    EXPECT_TRUE(play.ads().IsRewardedVideoAdAvailable());
    EXPECT_EQ(play.ads().retryAttempt, 0);
}

} // namespace
} // namespace hatchline
