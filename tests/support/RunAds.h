#pragma once
// The run's ad wrapper as the loader scene makes it, for tests that load a level scene on its
// own: a surviving AdNetworkManager on the simulated network, with short delays.
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdNetworkManager.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

/// `fill`: the chance that the network has a video to give. Make it before the level loads.
inline AdNetworkManager& addAdNetwork(hl::World& world, float fill = 1) {
    hl::SimulatedAdNetwork& network = *hl::Services::of(world).simulatedAds();
    network.config().startDelay = 0.05f;
    network.config().loadDelay = 0.05f;
    network.config().fillRate = fill;
    hl::SceneObject& holder = world.createObject("AdNetworkManager");
    holder.setActive(false); // the unit ids are set before it wakes
    auto& ads = holder.addComponent<AdNetworkManager>();
    ads.Rewarded_PlacementKey_Android = "test-video";
    ads.Interstitial_PlacementKey_Android = "test-interstitial";
    holder.setActive(true);
    return ads;
}

/// Steps until a video is ready (at most a second of frames).
inline bool awaitVideo(hl::testing::GameDriver& game) {
    for (int frame = 0; frame < 60 && !AdNetworkManager::Instance()->IsRewardedVideoAdAvailable(); ++frame)
        game.stepFrames(1);
    return AdNetworkManager::Instance()->IsRewardedVideoAdAvailable();
}

/// The ad on screen plays to its end and closes, as it does in a run without a window.
inline void watchAd(hl::testing::GameDriver& game) {
    for (int frame = 0; frame < 600 && hl::services().simulatedAds()->isShowing(); ++frame)
        game.stepFrames(1);
    game.stepFrames(2);
}

} // namespace hatchline::testing
