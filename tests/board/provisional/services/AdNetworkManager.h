#pragma once
// Stand-in until the real ad wrapper is merged: no video is ever available.
#include "core/Singleton.h"
#include "platform/core/Event.h"

namespace hatchline {

class AdNetworkManager : public hl::ComponentBase<AdNetworkManager, Singleton<AdNetworkManager>> {
  public:
    struct Events {
        hl::Event<> RewardSuccess, RewardHidden;
    };
    static hl::Event<>& RewardSuccess() { return hl::World::current().statics<Events>().RewardSuccess; }
    static hl::Event<>& RewardHidden() { return hl::World::current().statics<Events>().RewardHidden; }
    bool IsRewardedVideoAdAvailable() const { return false; }
    void ShowRewardedAd() {}
};

} // namespace hatchline
