#pragma once
// The scene's hubs ("GameDesignManager", "Grabber", "MoneyUI"...), one object of each name, and
// its singly tagged points ("StartPoint", "OurCharacter"): every unit made in a fight looks some
// of them up in its first frame, and a search walks the scene, so they are found once and kept
// while a search would still find the same.
#include <string_view>

#include "platform/core/World.h"

namespace hatchline {

/// The active object named `name`, as `world.find(name)` gives it for a name the scene gives
/// one object.
hl::SceneObject* findHub(hl::World& world, std::string_view name);

/// The active object tagged `tag`, as `world.findWithTag(tag)` gives it for a tag the scene
/// gives one object.
hl::SceneObject* findTaggedHub(hl::World& world, std::string_view tag);

} // namespace hatchline
