/*
 * Drives the ads from SDK start to the payout of a rewarded video. awake picks the placement keys
 * and starts the SDK; once that reports back, OnSdkStarted hooks up the listeners of each ad
 * format and requests the first rewarded video and interstitial. From then on the callbacks keep
 * the cycle going: a failed load is retried after a growing delay, and a video or interstitial
 * that closed or could not be displayed is followed by a new load. A caller of ShowRewardedFor is
 * held in request_, which the reward callback marks as paid and endRequest clears.
 */
#include "services/AdNetworkManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "services/AdsSetting.h"

namespace hatchline {
namespace {

// Kept in the world's statics rather than in the component, so listeners can subscribe through the
// static accessors without a manager at hand.
struct RewardEvents {
    hl::Event<> RewardSuccess;
    hl::Event<> RewardHidden;
    hl::Event<> NoVideo;
};

RewardEvents& rewardEvents() {
    return hl::World::current().statics<RewardEvents>();
}

// 2, 4, 8, ... 64 s after consecutive failures.
float retryDelay(int attempt) {
    // Callers count the failure first, so the first one passes 1 and waits 2 s. The cap also
    // bounds the shift: attempt 9 gives 1 << 6, again 64 s.
    return static_cast<float>(1 << std::min(6, attempt));
}

} // namespace

hl::Event<>& AdNetworkManager::RewardSuccess() {
    return rewardEvents().RewardSuccess;
}
hl::Event<>& AdNetworkManager::RewardHidden() {
    return rewardEvents().RewardHidden;
}
hl::Event<>& AdNetworkManager::NoVideo() {
    return rewardEvents().NoVideo;
}

void AdNetworkManager::awake() {
    world().dontDestroyOnLoad(object());
    // The keys in use must be set before the SDK starts, because the initializers that follow the
    // start read them.
    banner_placementKey = Banner_PlacementKey_Android;
    rewarded_placementKey = Rewarded_PlacementKey_Android;
    interstitial_placementKey = Interstitial_PlacementKey_Android;

    hl::Services& services = hl::Services::of(world());
    hl::AdMediation& ads = services.ads();
    // Subscribed before start(), so the notification cannot be missed however soon it comes.
    ads.started.add(this, &AdNetworkManager::OnSdkStarted);
    // Straight from the operator's settings to the SDK: the key is kept nowhere else.
    ads.setSdkKey(services.adSdkKey());
    ads.start();
}

void AdNetworkManager::OnSdkStarted() {
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeInterstitialAds();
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
    // Requested last, when the listeners that count failures and schedule retries are in place.
    LoadRewardedAd();
}

// Created only: the timed ads load and show it once the SDK has started.
void AdNetworkManager::InitializeBannerAds() {
    hl::AdMediation& ads = hl::Services::of(world()).ads();
    ads.createBanner(banner_placementKey, hl::BannerPosition::BottomCenter);
    ads.setBannerBackgroundColor(banner_placementKey, hl::Color::white());
    ads.bannerEvents.loaded.add(this, &AdNetworkManager::OnBannerAdLoadedEvent);
    ads.bannerEvents.loadFailed.add(this, &AdNetworkManager::OnBannerAdLoadFailedEvent);
}

void AdNetworkManager::OnBannerAdLoadedEvent(const std::string&, const hl::AdInfo&) {
    // The next failure starts again at the 2 s delay.
    bannerRetryAttempt_ = 0;
}

// Without a retry one failed load would leave the run without a banner.
void AdNetworkManager::OnBannerAdLoadFailedEvent(const std::string&, const hl::AdError&) {
    ++bannerRetryAttempt_;
    invoke(&AdNetworkManager::RetryBannerLoad, retryDelay(bannerRetryAttempt_));
}

void AdNetworkManager::RetryBannerLoad() {
    hl::Services::of(world()).ads().loadBanner(banner_placementKey);
}

void AdNetworkManager::InitializeInterstitialAds() {
    hl::InterstitialEvents& events = hl::Services::of(world()).ads().interstitialEvents;
    events.loaded.add(this, &AdNetworkManager::OnInterstitialLoadedEvent);
    events.loadFailed.add(this, &AdNetworkManager::OnInterstitialLoadFailedEvent);
    events.displayed.add(this, &AdNetworkManager::OnInterstitialDisplayedEvent);
    events.clicked.add(this, &AdNetworkManager::OnInterstitialClickedEvent);
    events.hidden.add(this, &AdNetworkManager::OnInterstitialHiddenEvent);
    events.displayFailed.add(this, &AdNetworkManager::OnInterstitialAdFailedToDisplayEvent);
    LoadInterstitial();
}

void AdNetworkManager::LoadInterstitial() {
    hl::Services::of(world()).ads().loadInterstitial(interstitial_placementKey);
}

void AdNetworkManager::LoadRewardedAd() {
    hl::Services::of(world()).ads().loadRewarded(rewarded_placementKey);
}

bool AdNetworkManager::IsRewardedVideoAdAvailable() const {
    const hl::AdMediation& ads = hl::Services::of(world()).ads();
    return adsEnabled(world()) && ads.isStarted() && !ads.isShowing() &&
           ads.isRewardedReady(rewarded_placementKey);
}

// Plays a video with no request behind it: its callbacks raise the shared events, but no asker is
// paid or told of the close.
void AdNetworkManager::ShowRewardedAd() {
    if (IsRewardedVideoAdAvailable()) hl::Services::of(world()).ads().showRewarded(rewarded_placementKey);
}

bool AdNetworkManager::ShowRewardedFor(hl::Component& asker, std::function<void()> reward,
                                       std::function<void()> closed) {
    // One request at a time: a second asker is refused even while the first one's video is still
    // pending.
    if (request_ || !IsRewardedVideoAdAvailable()) {
        NoVideo().raise();
        return false;
    }
    // Stored before the video is shown, so a callback that arrives during the call already finds
    // its request.
    request_ = VideoRequest{hl::Handle<hl::Component>(&asker), std::move(reward), std::move(closed)};
    hl::Services::of(world()).ads().showRewarded(rewarded_placementKey);
    return true;
}

// The request ends with its video, rewarded or not; a reward never reaches a later request.
void AdNetworkManager::endRequest() {
    if (!request_) return;
    // Moved out and cleared before the callback runs, so a closed handler that asks for another
    // video is not refused because of this one.
    VideoRequest ended = std::move(*request_);
    request_.reset();
    // A paid request skips closed, and so does one whose asker no longer exists.
    if (!ended.rewarded && ended.asker && ended.closed) ended.closed();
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
    // NoVideo answers a player's request, so a video from ShowRewardedAd fails without it. An
    // asker also gets closed through endRequest, as nothing was earned.
    if (request_) NoVideo().raise();
    endRequest();
    LoadRewardedAd();
}

void AdNetworkManager::OnRewardedAdClickedEvent(const std::string&, const hl::AdInfo&) {}

void AdNetworkManager::OnRewardedAdHiddenEvent(const std::string&, const hl::AdInfo&) {
    // General listeners hear of the close before the asker's own closed callback runs.
    RewardHidden().raise();
    endRequest();
    LoadRewardedAd();
}

void AdNetworkManager::OnRewardedAdReceivedRewardEvent(const std::string&, const hl::AdReward& reward,
                                                       const hl::AdInfo&) {
    world().console().log("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
    RewardSuccess().raise();
    // The flag is set before the callback and pays a request at most once, even if the reward is
    // reported again. It also tells endRequest to leave closed out.
    if (request_ && !request_->rewarded) {
        request_->rewarded = true;
        if (request_->asker && request_->reward) request_->reward();
    }
}

void AdNetworkManager::OnRewardedAdRevenuePaidEvent(const std::string&, const hl::AdInfo&) {}

// The interstitial shares retryAttempt with the rewarded video: a failure of either lengthens
// the next retry of both.
void AdNetworkManager::OnInterstitialLoadedEvent(const std::string&, const hl::AdInfo&) {
    retryAttempt = 0;
}

void AdNetworkManager::OnInterstitialLoadFailedEvent(const std::string&, const hl::AdError&) {
    // With the shared counter, two failed video loads followed by a failed interstitial make this
    // attempt 3, a wait of 8 s.
    ++retryAttempt;
    invoke(&AdNetworkManager::LoadInterstitial, retryDelay(retryAttempt));
}

void AdNetworkManager::OnInterstitialDisplayedEvent(const std::string&, const hl::AdInfo&) {}

void AdNetworkManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const hl::AdError&,
                                                            const hl::AdInfo&) {
    // Loads again at once, without the delay or the counter, which belong to failed loads.
    LoadInterstitial();
}

void AdNetworkManager::OnInterstitialClickedEvent(const std::string&, const hl::AdInfo&) {}

void AdNetworkManager::OnInterstitialHiddenEvent(const std::string&, const hl::AdInfo&) {
    LoadInterstitial();
}

} // namespace hatchline
