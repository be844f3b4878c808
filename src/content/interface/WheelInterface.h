#pragma once
// The wheel of fortune on the success screen: "Wheel" with the turning disc "anchor" (six
// sectors, each labelled with what it pays), the pointer above it, and the claim button
// "claimBut" whose label "moneyText" shows the payout under the pointer.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

/// Builds it on `successPanel`; returns "Wheel".
hl::SceneObject& buildWheel(hl::World& world, hl::SceneObject& successPanel, const WheelSectors& sectors);

} // namespace hatchline
