#include "services/LogManager.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "services/AdNetworkManager.h"
#include "services/AdsSetting.h"

namespace hatchline {

void LogManager::awake() {
    world().dontDestroyOnLoad(object());
    restartClock();
}

void LogManager::start() {
    hl::AdMediation& ads = hl::Services::of(world()).ads();
    // An SDK that started before this first frame sends no second notification.
    if (ads.isStarted())
        SetWhenVeskoInitialized();
    else
        ads.started.add(this, &LogManager::SetWhenVeskoInitialized);
}

void LogManager::OnInitialized() {
    SetWhenVeskoInitialized();
}

void LogManager::SetWhenVeskoInitialized() {
    if (subscribed_) return; // a second run would show each banner and restart each clock twice
    subscribed_ = true;
    hl::AdMediation& ads = hl::Services::of(world()).ads();
    ads.bannerEvents.loaded.add(this, &LogManager::OnBannerAdLoadedEvent);
    ads.interstitialEvents.hidden.add(this, &LogManager::OnInterstitialHiddenEvent);
    AdNetworkManager::RewardHidden().add(this, &LogManager::Events_onRewardedVideoAdClosedEvent);
    LevelStarted(false);
    if (hl::Handle<AdNetworkManager> network = AdNetworkManager::Instance())
        ads.loadBanner(network->banner_placementKey);
}

void LogManager::LevelStarted(bool) {
    if (SavedPrefs::getInt(keys::ZoneLevel) == 0) SavedPrefs::setInt(keys::ZoneLevel, 1);
}

void LogManager::LevelCompleted() {
    SavedPrefs::setInt(keys::ZoneLevel, SavedPrefs::getInt(keys::ZoneLevel) + 1);
    LevelStarted(false);
}

void LogManager::Events_onRewardedVideoAdStartedEvent() {}

void LogManager::Events_onRewardedVideoAdClosedEvent() {
    restartClock();
}

void LogManager::OnBannerAdLoadedEvent(const std::string&, const hl::AdInfo&) {
    bannerLoaded_ = true;
    bannerShown_ = false;
    followAdsSetting();
}

void LogManager::followAdsSetting() {
    const bool shown = bannerLoaded_ && adsEnabled(world());
    if (shown == bannerShown_) return;
    hl::Handle<AdNetworkManager> network = AdNetworkManager::Instance();
    if (!network) return;
    hl::AdMediation& ads = hl::Services::of(world()).ads();
    if (shown)
        ads.showBanner(network->banner_placementKey);
    else
        ads.hideBanner(network->banner_placementKey);
    bannerShown_ = shown;
}

void LogManager::OnInterstitialHiddenEvent(const std::string&, const hl::AdInfo&) {
    restartClock();
}

// The clock runs in game time: it stands still at time scale 0 and runs fast in a speed boost.
// An attempt without a loaded interstitial shows nothing and still restarts it.
void LogManager::update() {
    followAdsSetting();
    hl::AdMediation& ads = hl::Services::of(world()).ads();
    if (!ads.isStarted() || world().time().time - time < freqTime) return;
    // Ads off: the attempt is skipped, and the count starts again as if it had been made.
    if (!adsEnabled(world())) return restartClock();
    hl::Handle<AdNetworkManager> network = AdNetworkManager::Instance();
    if (!network) return;
    timerOpened = false;
    ads.showInterstitial(network->interstitial_placementKey);
    restartClock();
    SavedPrefs::setInt(keys::First_IS, 1);
}

void LogManager::restartClock() {
    time = static_cast<float>(world().time().time);
}

} // namespace hatchline
