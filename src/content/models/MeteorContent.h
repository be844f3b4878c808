#pragma once
// The meteor strike: its button on the battle interface (bought once, then recharging), the
// point in the sky it falls from, and the meteor with its trail and blast.
#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct LevelSceneObjects;

/// Builds the button, "MeteorStart" and the meteor template, and puts `Meteor` on the button.
void buildMeteor(hl::World& world, const LevelSceneObjects& scene, const LevelData& data);

} // namespace hatchline
