#pragma once
// An offer button of the level scene: its click asks the design settings to grant the offer
// numbered `ID` (0 start-of-level boost, 1 free tower, 2 wheel payout, 3 free slot) on
// `InteractionObjectIfNeeded`, once the player has watched a rewarded video for it.
#include <string>

#include "platform/core/Component.h"
#include "services/GameDesignManager.h"

namespace hatchline {

class RewardedADSButton : public hl::ComponentBase<RewardedADSButton> {
  public:
    int ID = 0;
    std::string revardName;
    /// The tower, wheel or slot the reward acts on; unused by the boost.
    hl::Handle<hl::SceneObject> InteractionObjectIfNeeded;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// Hide the button once its reward has been granted.
    bool isOneTimeAd = false;

    /// Bound to the button's click.
    void RewardedButtonClick();
    /// Finds the design settings; hides the boost while the guided first level is unfinished.
    void start() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(InteractionObjectIfNeeded, _gameDesignManager); }
};

} // namespace hatchline
