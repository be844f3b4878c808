// Rewarded videos through the ad wrapper on the simulated network: readiness, the reward
// and close sequence that callers rely on and pending subscriptions (retries: ad_loads_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AdPlay.h"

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

struct RewardedPlay : testing::AdPlay {
    RewardedPlay() { network.config().autoCloseSeconds = -1; } // the player closes each video
    std::vector<std::string> log;
    hl::SimulatedAdNetwork& network = AdPlay::network();

    VideoCaller& caller(const std::string& name) {
        auto& c = driver.world().createObject(name).addComponent<VideoCaller>();
        c.log = &log;
        return c;
    }
};

TEST(RewardedAds, AVideoIsReadyOnlyOnceTheSdkHasStartedAndLoadedOne) {
    RewardedPlay play;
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
    RewardedPlay play;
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
    RewardedPlay play;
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

} // namespace
} // namespace hatchline
