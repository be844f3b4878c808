#pragma once
// Tower slots beside the march path and the projectiles they fire. A slot: child 0 the
// purchase interface (a world canvas facing the camera: "first" with its open button, "second"
// with the buy button, the ad button and a close button), child 1 the foundation shown once
// bought, "interact" with one child per level, each a tower model with its shooters.
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hl {
class BezierPathComponent;
}

namespace hatchline {

namespace tower_layout {
inline constexpr int kPurchase = 0;
inline constexpr int kBuilt = 1;
// Under a shooter.
inline constexpr int kSpear = 0;
inline constexpr int kHead = 1; // carries the animator
} // namespace tower_layout

struct TowerObjects {
    hl::SceneObject* slot = nullptr;
    hl::SceneObject* openButton = nullptr; // "first"/child 0
    hl::SceneObject* buyButton = nullptr;  // "second"/child 0, its child 0 the price
    hl::SceneObject* adButton = nullptr;   // "second"/child 1
    hl::SceneObject* closeButton = nullptr;
    /// Index: the level; each level's shooters.
    std::vector<std::vector<hl::SceneObject*>> shooters;
};

struct ProjectileTemplates {
    /// The spear, with its impact effect "hitvfx", and the dragon's fireball.
    hl::Handle<hl::SceneObject> TowerAttackerWeapon, TowerAttackerWeapon_Ejderha;
};

/// Distance to the side of the path's middle where a tower stands.
inline constexpr float kTowerOffset = 4.6f;

/// The slots of one level, placed along `path` from the launch point at `launchDistance`.
std::vector<TowerObjects> buildTowers(hl::World& world, const hl::BezierPathComponent& path,
                                      float launchDistance, const LevelScene& level);
/// The projectile templates without their components (built once per world).
hl::SceneObject& buildSpear(hl::World& world);
hl::SceneObject& buildFireball(hl::World& world);

} // namespace hatchline
