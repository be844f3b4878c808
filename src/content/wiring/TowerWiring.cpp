/*
 * Fits out the level's tower slots beside the battle path. wireTowers picks the level's data,
 * hands the projectile templates to the Grabber, has the slots built along the path and pairs each
 * one with the tower spot of the same index. wireTower then copies that spot's values to the slot,
 * connects its buttons and arms its shooters. The Grabber component has to be on its object
 * beforehand; otherwise the templates are not handed over.
 */
#include "content/wiring/TowerWiring.h"

#include "battle/TowerAttacker.h"
#include "battle/TowerControl.h"
#include "battle/Weapon.h"
#include "board/Grabber.h"
#include "content/interface/OffersInterface.h"
#include "content/models/TowerContent.h"
#include "content/scene/BoardLayout.h"
#include "content/scene/LevelScene.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

constexpr int kFreeTowerOffer = 1;

/// Flight speeds in units a second: quick enough to catch a walking enemy, slow enough to see.
constexpr float kSpearSpeed = 45;
constexpr float kFireballSpeed = 30;

// Builds the two templates on the first call and returns the stored ones afterwards. The flag is
// set last, so a build that throws halfway does not leave the cache marked as ready.
const ProjectileTemplates& projectileTemplates(hl::World& world) {
    struct Cache {
        bool built = false;
        ProjectileTemplates templates;
    };
    // The cache belongs to the world, not to the process, so a second world builds its own
    // templates instead of using handles into the first.
    Cache& cache = world.statics<Cache>();
    if (cache.built) return cache.templates;
    hl::SceneObject& spear = buildSpear(world);
    spear.addComponent<Weapon>().Speed = kSpearSpeed;
    hl::SceneObject& fireball = buildFireball(world);
    fireball.addComponent<Weapon>().Speed = kFireballSpeed;
    // Filled by position: the spear and the fireball must stay in the field order of
    // ProjectileTemplates.
    cache.templates = {spear.handle(), fireball.handle()};
    cache.built = true;
    return cache.templates;
}

// Does nothing for a null object or one without a button, so callers can pass optional buttons
// unchecked.
void onClick(hl::SceneObject* object, std::function<void()> fn) {
    if (auto* button = object ? object->getComponent<hl::Button>() : nullptr)
        button->onClick.addListener(std::move(fn));
}

void wireTower(const TowerObjects& objects, const TowerSpot& spot) {
    auto& tower = objects.slot->addComponent<TowerControl>();
    tower.isEjderha = spot.isEjderha;
    tower.UPG_Prices = spot.UPG_Prices;
    tower.UPG_AttackPowers = spot.UPG_AttackPowers;
    tower.Radius = spot.Radius;
    tower.TowerAtacckerShootDelay = spot.TowerAtacckerShootDelay;
    // The listeners below hold this handle and test it at each click, so a click after the tower
    // is gone does nothing.
    hl::Handle<TowerControl> handle(&tower);
    onClick(objects.openButton, [handle] {
        if (handle) handle->CloseSecondUIIfDelayed();
    });
    onClick(objects.buyButton, [handle] {
        if (handle) handle->Buy(false);
    });
    onClick(objects.closeButton, [handle] {
        if (handle) handle->CloseHelper();
    });
    if (objects.adButton) addOffer(*objects.adButton, kFreeTowerOffer, objects.slot, false);
    // Shooters of all levels are armed now, not just those of the first, so an upgrade finds its
    // attackers in place. A shooter without a child at the spear position keeps an empty _Spear.
    for (const auto& level : objects.shooters)
        for (hl::SceneObject* shooter : level) {
            auto& attacker = shooter->addComponent<TowerAttacker>();
            if (hl::SceneObject* spear = shooter->child(tower_layout::kSpear))
                attacker._Spear = spear->handle();
        }
}

} // namespace

void wireTowers(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    // A levelIndex out of range throws here, before anything is built; a negative one becomes a
    // huge size_t and throws too.
    const LevelScene& level = data.levels.at(static_cast<size_t>(scene.levelIndex));
    if (auto* grab = scene.grabber->getComponent<Grabber>()) {
        const ProjectileTemplates& shots = projectileTemplates(world);
        grab->TowerAttackerWeapon = shots.TowerAttackerWeapon;
        grab->TowerAttackerWeapon_Ejderha = shots.TowerAttackerWeapon_Ejderha;
    }
    // Without a path there is nothing to place towers along, so none are built, though the
    // templates have been handed over by then.
    const auto* path = scene.field.battlePath->getComponent<hl::BezierPathComponent>();
    if (!path) return;
    const float launchDistance = path->closestDistanceAlongPath(board_layout::kLaunchPoint);
    const std::vector<TowerObjects> towers = buildTowers(world, *path, launchDistance, level);
    // Relies on buildTowers returning the slots in the order of level.towers, and no more of them
    // than that list holds.
    for (size_t i = 0; i < towers.size(); ++i)
        wireTower(towers[i], level.towers[i]);
}

} // namespace hatchline
