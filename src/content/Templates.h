#pragma once
// The copies the game makes at run time, built once per world and kept for its lifetime:
// the twelve dino templates (with the game's components on them) and the interface pickup.
#include <vector>

#include "content/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct ContentTemplates {
    /// One per level, in level order (Grabber._Characters).
    std::vector<hl::Handle<hl::SceneObject>> dinos;
};

const ContentTemplates& contentTemplates(hl::World& world, const LevelData& data);

} // namespace hatchline
