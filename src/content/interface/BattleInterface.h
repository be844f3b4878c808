#pragma once
// The battle's part of the screen: the base health bar "OurHealth", the stage markers
// "StageProgPanel" and the red flash "RedBlurImage".
#include "platform/core/World.h"

namespace hatchline {

struct BattleInterface {
    hl::SceneObject* ourHealth = nullptr;
    hl::SceneObject* stageProgress = nullptr;
    hl::SceneObject* redBlur = nullptr;
};

/// Adds them to `canvas`; the panel holds `markers` markers, all hidden until the stages show
/// theirs.
BattleInterface buildBattleInterface(hl::World& world, hl::SceneObject& canvas, int markers);

} // namespace hatchline
