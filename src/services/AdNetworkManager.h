#pragma once
// The game's gateway to the ad-mediation SDK: starts it, creates the banner, keeps one
// interstitial and one rewarded video loaded and turns the video's callbacks into the two game
// events RewardSuccess and RewardHidden. Lives for the whole run. When ads appear is decided
// elsewhere (the timed ads and the board's pay-with-a-video buttons).
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/services/AdMediation.h"

namespace hatchline {

class AdNetworkManager : public hl::ComponentBase<AdNetworkManager, Singleton<AdNetworkManager>> {
  public:
    /// Handler type of the two events: no arguments, no result.
    using Ad = void();

    std::string Banner_PlacementKey_Android;
    std::string Banner_PlacementKey_IOS;
    std::string banner_placementKey;
    std::string Rewarded_PlacementKey_Android;
    std::string Rewarded_PlacementKey_IOS;
    std::string rewarded_placementKey;
    std::string Interstitial_PlacementKey_Android;
    std::string Interstitial_PlacementKey_IOS;
    std::string interstitial_placementKey;
    /// Consecutive failed loads, of either the rewarded video or the interstitial.
    int retryAttempt = 0;

    /// Raised when a rewarded video grants its reward; belongs to the class, alive for the run.
    static hl::Event<>& RewardSuccess();
    /// Raised when a rewarded video is closed, after its reward if it earned one.
    static hl::Event<>& RewardHidden();

    /// Shows the rewarded video if one is ready; otherwise nothing happens and no event comes.
    void ShowRewardedAd();
    /// Whether a rewarded video can be shown now: ads on, one loaded, none on screen.
    bool IsRewardedVideoAdAvailable() const;

    /// Pays with a video: shows one for `asker`, and `reward` runs when that video earns its
    /// reward, `closed` when it closes without one. With no video to show, the player is told
    /// (NoVideo) and false comes back. A video pays only for the request it was shown for.
    bool ShowRewardedFor(hl::Component& asker, std::function<void()> reward,
                         std::function<void()> closed = {});
    /// Raised when the player asked for a video and none could be shown.
    static hl::Event<>& NoVideo();
    void LoadRewardedAd();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeInterstitialAds();

    /// Survives scene loads, puts the Android identifiers in use and starts the SDK.
    void awake() override;

  private:
    struct VideoRequest {
        hl::Handle<hl::Component> asker;
        std::function<void()> reward, closed;
        bool rewarded = false;
    };
    std::optional<VideoRequest> request_;
    void endRequest();

    void OnSdkStarted();
    // The banner's loads retry on their own counter, so a failed banner never lengthens the
    // wait for a video.
    void RetryBannerLoad();
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const hl::AdError& errorInfo);
    int bannerRetryAttempt_ = 0;

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const hl::AdError& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const hl::AdError& errorInfo,
                                          const hl::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const hl::AdReward& reward,
                                         const hl::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const hl::AdError& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const hl::AdError& errorInfo,
                                              const hl::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
};

} // namespace hatchline
