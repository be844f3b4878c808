#pragma once
// The meteor strike: its button on the battle interface (bought once, then recharging), the
// point in the sky it falls from, and the meteor with its trail and blast.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct MeteorObjects {
    /// "MeteorButton" on the canvas; child 0 is its purchase overlay "MeteorBuy".
    hl::SceneObject* button = nullptr;
    /// The template a strike copies, one per world.
    hl::Handle<hl::SceneObject> meteor;
};

/// Builds the button on `canvas`, "MeteorStart" riding on `camera` and the meteor template.
MeteorObjects buildMeteor(hl::World& world, hl::SceneObject* camera, hl::SceneObject& canvas,
                          const LevelData& data);

} // namespace hatchline
