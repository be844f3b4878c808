#include "services/AdNetworkManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace hatchline {
namespace {

struct RewardEvents {
    hl::Event<> RewardSuccess;
    hl::Event<> RewardHidden;
};

RewardEvents& rewardEvents() {
    return hl::World::current().statics<RewardEvents>();
}

// 2, 4, 8, ... 64 s after consecutive failures.
float retryDelay(int attempt) {
    return static_cast<float>(1 << std::min(6, attempt));
}

} // namespace

hl::Event<>& AdNetworkManager::RewardSuccess() {
    return rewardEvents().RewardSuccess;
}
hl::Event<>& AdNetworkManager::RewardHidden() {
    return rewardEvents().RewardHidden;
}

void AdNetworkManager::awake() {
    world().dontDestroyOnLoad(object());
    banner_placementKey = Banner_PlacementKey_Android;
    rewarded_placementKey = Rewarded_PlacementKey_Android;
    interstitial_placementKey = Interstitial_PlacementKey_Android;

    hl::Services& services = hl::Services::of(world());
    hl::AdMediation& ads = services.ads();
    ads.started.add(this, &AdNetworkManager::OnSdkStarted);
    // Straight from the operator's settings to the SDK: the key is kept nowhere else.
    ads.setSdkKey(services.adSdkKey());
    ads.start();
}

void AdNetworkManager::OnSdkStarted() {
    // The banner and the interstitial are set up with the timed ads.
    InitializeRewardedAds();
}

void AdNetworkManager::InitializeRewardedAds() {
    hl::RewardedEvents& events = hl::Services::of(world()).ads().rewardedEvents;
    events.loaded.add(this, &AdNetworkManager::OnRewardedAdLoadedEvent);
    events.loadFailed.add(this, &AdNetworkManager::OnRewardedAdLoadFailedEvent);
    events.displayed.add(this, &AdNetworkManager::OnRewardedAdDisplayedEvent);
    events.clicked.add(this, &AdNetworkManager::OnRewardedAdClickedEvent);
    events.revenuePaid.add(this, &AdNetworkManager::OnRewardedAdRevenuePaidEvent);
    events.hidden.add(this, &AdNetworkManager::OnRewardedAdHiddenEvent);
    events.displayFailed.add(this, &AdNetworkManager::OnRewardedAdFailedToDisplayEvent);
    events.receivedReward.add(this, &AdNetworkManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void AdNetworkManager::LoadRewardedAd() {
    hl::Services::of(world()).ads().loadRewarded(rewarded_placementKey);
}

bool AdNetworkManager::IsRewardedVideoAdAvailable() const {
    const hl::AdMediation& ads = hl::Services::of(world()).ads();
    return ads.isStarted() && ads.isRewardedReady(rewarded_placementKey);
}

void AdNetworkManager::ShowRewardedAd() {
    if (IsRewardedVideoAdAvailable()) hl::Services::of(world()).ads().showRewarded(rewarded_placementKey);
}

void AdNetworkManager::OnRewardedAdLoadedEvent(const std::string&, const hl::AdInfo&) {
    retryAttempt = 0;
}

void AdNetworkManager::OnRewardedAdLoadFailedEvent(const std::string&, const hl::AdError&) {
    ++retryAttempt;
    invoke(&AdNetworkManager::LoadRewardedAd, retryDelay(retryAttempt));
}

void AdNetworkManager::OnRewardedAdDisplayedEvent(const std::string&, const hl::AdInfo&) {}

void AdNetworkManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const hl::AdError&,
                                                        const hl::AdInfo&) {
    LoadRewardedAd();
}

void AdNetworkManager::OnRewardedAdClickedEvent(const std::string&, const hl::AdInfo&) {}

void AdNetworkManager::OnRewardedAdHiddenEvent(const std::string&, const hl::AdInfo&) {
    RewardHidden().raise();
    LoadRewardedAd();
}

void AdNetworkManager::OnRewardedAdReceivedRewardEvent(const std::string&, const hl::AdReward& reward,
                                                       const hl::AdInfo&) {
    world().console().log("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
    RewardSuccess().raise();
}

void AdNetworkManager::OnRewardedAdRevenuePaidEvent(const std::string&, const hl::AdInfo&) {}

} // namespace hatchline
