#pragma once
// The rewarded offers' buttons: the start-of-level boost on the start screen, and the offer
// component for buttons built elsewhere (the wheel's claim, a tower's or a slot's
// rewarded-ad button).
#include "content/data/LevelData.h"
#include "content/interface/LevelInterface.h"
#include "platform/core/World.h"

namespace hatchline {

class RewardedADSButton;

/// Makes the button on `button` serve offer `id` on `target` (null for the boost).
RewardedADSButton& addOffer(hl::SceneObject& button, int id, hl::SceneObject* target, bool oneTime);
/// The wheel's "claimBut" pays the level's profit times the wheel's multiplier, once.
void wireWheelOffer(hl::SceneObject& wheel);
/// The boost offer on the start screen; it leaves with the start screen.
void buildOffers(hl::World& world, const LevelInterface& ui, const LevelData& data);
/// The notice shown when the player asks for a video and none can be shown.
void buildNoVideoNotice(hl::World& world, hl::SceneObject& canvas);

} // namespace hatchline
