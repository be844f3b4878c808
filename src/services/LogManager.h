#pragma once
// The timed ads: once the ad SDK has started, the banner is shown as soon as it has loaded and
// an interstitial is attempted every `freqTime` seconds of game time. Keeps the saved level
// counter "ZoneLevel". Lives for the whole run.
#include <string>

#include "core/Singleton.h"
#include "platform/services/AdMediation.h"

namespace hatchline {

class LogManager : public hl::ComponentBase<LogManager, Singleton<LogManager>> {
  public:
    float wheelMinusTime = 0;
    /// Game time at which the interstitial clock was last restarted.
    float time = 0;
    /// Seconds of game time between interstitial attempts.
    float freqTime = 120;
    bool timerOpened = false;

    /// Subscribes the banner, interstitial and video callbacks and loads the banner.
    void SetWhenVeskoInitialized();
    void OnInitialized();
    /// Makes sure "ZoneLevel" is at least 1.
    void LevelStarted(bool isNewZone);
    void LevelCompleted();
    void Events_onRewardedVideoAdStartedEvent();
    void Events_onRewardedVideoAdClosedEvent();
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const hl::AdInfo& adInfo);

    void awake() override;
    void start() override;
    void update() override;

  private:
    void restartClock();
    /// Shows the loaded banner while ads are on and hides it while they are off.
    void followAdsSetting();
    bool subscribed_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
};

} // namespace hatchline
