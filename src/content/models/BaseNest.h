#pragma once
// The player's base at the foot of the path: a nest holding a large egg that cracks in stages
// as enemies walk in, and the hero who guards it.
#include "platform/core/World.h"

namespace hatchline {

namespace base_layout {
// Children of the base's root.
inline constexpr int kZone = 0;     // tagged "Base", carries Base
inline constexpr int kHitPoint = 1; // where the hit effect plays
inline constexpr int kHolder = 2;   // child 3: the ruin shown at the fall; child 4: the egg
inline constexpr int kRuin = 3;
inline constexpr int kEgg = 4;
// Children of the egg's child 1: four crack stages, then the final burst.
inline constexpr int kCrackStages = 4;
} // namespace base_layout

struct BaseObjects {
    hl::SceneObject* root = nullptr;
    hl::SceneObject* zone = nullptr;
    hl::SceneObject* egg = nullptr;
};

/// The base at `at`, facing up the path.
BaseObjects buildBase(hl::World& world, hl::Vec3 at);

/// The hero's root "OurCharacter" with its model (tagged "OurCharacter") at `at`.
hl::SceneObject& buildHero(hl::World& world, hl::Vec3 at);

} // namespace hatchline
