#pragma once
// A run with the ad wrapper on the simulated network: a loader scene with the long-lived
// service objects and an empty level scene after it. Time is stepped in real seconds of
// 60 Hz frames (the network's delays) or game seconds (the delayed calls).
#include <functional>
#include <string>

#include "core/Key.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdNetworkManager.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

struct AdPlay {
    using Extra = std::function<void(hl::World&)>;

    explicit AdPlay(Extra extraServices = {})
        : driver{{[extraServices](hl::World& world) {
                      auto& ads = world.createObject("AdNetworkManager").addComponent<AdNetworkManager>();
                      ads.Rewarded_PlacementKey_Android = Key::rewardedAndroid;
                      ads.Rewarded_PlacementKey_IOS = Key::rewardedIos;
                      ads.Interstitial_PlacementKey_Android = Key::intsAndroid;
                      ads.Interstitial_PlacementKey_IOS = Key::intsIos;
                      ads.Banner_PlacementKey_Android = Key::bannerAndroid;
                      ads.Banner_PlacementKey_IOS = Key::bannerIos;
                      if (extraServices) extraServices(world);
                  },
                  [](hl::World& world) { world.createObject("Level"); }}} {
        hl::services().setAdSdkKey(sdkKey);
    }

    void start() { driver.loadScene(0); }
    AdNetworkManager& ads() { return *AdNetworkManager::Instance(); }
    hl::SimulatedAdNetwork& network() { return *hl::services().simulatedAds(); }
    void realSeconds(double seconds) { driver.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    bool interstitialReady() { return network().isInterstitialReady(Key::intsAndroid); }
    bool showing(hl::AdFormat format) {
        const hl::ShownAd* shown = network().shownAd();
        return shown && shown->info.format == format;
    }
    /// Closes the ad on screen and lets its callbacks arrive.
    void close() {
        network().closeShownAd();
        driver.stepFrames(1);
    }

    static constexpr const char* sdkKey = "Test_sdk_key_that_must_never_be_printed";
    hl::testing::GameDriver driver;
};

} // namespace hatchline::testing
