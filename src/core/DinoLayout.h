#pragma once
// Where the game reaches into a dino by child position, and the sizes the models share.
// Content builds dinos and enemies by it; the game reads them by it.
#include "platform/core/SceneObject.h"

namespace hatchline::dino_layout {

// Children of a dino's root.
inline constexpr int kModel = 0;
inline constexpr int kHealthBar = 1;
inline constexpr int kFrontTrigger = 4;
inline constexpr int kRearTrigger = 5;
inline constexpr int kEggShell = 7;
inline constexpr int kRootChildren = 8;
/// The lane triggers, front then rear.
inline constexpr int kLaneTriggers[] = {kFrontTrigger, kRearTrigger};

/// The model, with the animation, the merge trigger and the fight.
inline hl::SceneObject* model(const hl::SceneObject& root) {
    return root.child(kModel);
}

// Children of the model.
inline constexpr int kRig = 0;
inline constexpr int kBody = 1;

// Children of the egg shell.
inline constexpr int kWholeShell = 0;
inline constexpr int kPieces = 1;
inline constexpr int kGlow = 2;
inline constexpr int kPieceCount = 6;

/// Egg half width and height at level size 1; the egg stands on the root's origin.
inline constexpr float kEggRadius = 0.5f;
inline constexpr float kEggHalfHeight = 0.65f;

} // namespace hatchline::dino_layout
