#pragma once
// The guide's hint panels: the canvas "TutorialManager" drawn over the level's interface, with
// the step hints at children 0 to 4, "UpgradeTut" (5), "UpgradeTut2" (6) and "TapTapSpeed" (7),
// then the meteor hints "MetPanel1", "MetPanel2" and "MetTut". Every hint starts hidden and
// takes no presses, so the buttons and the board beneath stay usable.
#include "platform/core/World.h"

namespace hatchline {

/// The hand of a hint: child "Hand" of each hint panel that points at something.
inline constexpr char kHintHand[] = "Hand";

/// Builds the panels; returns "TutorialManager".
hl::SceneObject& buildTutorialInterface(hl::World& world);

} // namespace hatchline
