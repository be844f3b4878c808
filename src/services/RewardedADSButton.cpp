#include "services/RewardedADSButton.h"

#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"

namespace hatchline {
namespace {

constexpr int kBoostOffer = 0;
// The guide's steps run up to 5; the boost is offered only after it.
constexpr int kLastTutorialStep = 5;

} // namespace

void RewardedADSButton::start() {
    if (hl::SceneObject* design = world().find(names::GameDesignManager))
        _gameDesignManager = hl::Handle<GameDesignManager>(design->getComponent<GameDesignManager>());
    if (ID != kBoostOffer) return;
    if (Grabber* grabber = world().findObjectOfType<Grabber>();
        grabber && grabber->tutCount <= kLastTutorialStep)
        object().setActive(false);
}

void RewardedADSButton::RewardedButtonClick() {
    if (GameDesignManager* design = _gameDesignManager.get()) design->RewardesAdsButtonClick(this);
}

} // namespace hatchline
