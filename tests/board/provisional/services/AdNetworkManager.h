#pragma once
// Stand-in until the real ad wrapper is merged: a test says whether a video is ready, and
// raises the two events itself. Showing uses the ready video up.
#include "core/Singleton.h"
#include "platform/core/Event.h"

namespace hatchline {

class AdNetworkManager : public hl::ComponentBase<AdNetworkManager, Singleton<AdNetworkManager>> {
  public:
    struct Events {
        hl::Event<> RewardSuccess, RewardHidden;
        bool ready = false;
        int shown = 0;
    };
    static Events& events() { return hl::World::current().statics<Events>(); }
    static hl::Event<>& RewardSuccess() { return events().RewardSuccess; }
    static hl::Event<>& RewardHidden() { return events().RewardHidden; }
    bool IsRewardedVideoAdAvailable() const { return events().ready; }
    void ShowRewardedAd() {
        if (!events().ready) return;
        events().ready = false;
        ++events().shown;
    }
};

} // namespace hatchline
