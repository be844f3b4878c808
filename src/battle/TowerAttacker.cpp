/*
 * Lets a tower shoot at the nearest enemy. `start` copies the tower's numbers and begins a
 * repeating search; each search stores its find in `Target` and, if there is one, runs `Shoot`,
 * while `update` keeps turning the shooter towards `Target` between searches. The numbers are read
 * only once, so an upgrade takes effect through the new level's own shooters, and the old ones
 * remove themselves at their next search.
 */
#include "battle/TowerAttacker.h"

#include <algorithm>

#include "battle/TowerControl.h"
#include "battle/UnitParts.h"
#include "battle/Weapon.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "services/GameDesignManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

/// shooter → level object → "interact" → slot.
TowerControl* towerOf(hl::SceneObject& shooter) {
    // Goes up exactly three parents. A shorter chain ends in null, and the shooter then keeps its
    // own default numbers.
    hl::SceneObject* at = &shooter;
    for (int up = 0; up < 3 && at; ++up)
        at = at->parent();
    return at ? at->getComponent<TowerControl>() : nullptr;
}

} // namespace

hl::SceneObject* enemyHitRefInRadius(hl::World& world, hl::Vec3 centre, float radius) {
    hl::SceneObject* nearest = nullptr;
    // Also an upper limit: an enemy further than 5000 from the centre is not picked, however large
    // the radius.
    float bound = 5000;
    // Shell pieces are never enemies; a burst's new pieces are left for the physics step.
    const uint32_t seen = ~hl::Physics::layerMask(layers::Piece);
    for (const auto& collider : hl::Physics::of(world).overlapSphere(centre, radius, seen)) {
        if (!collider) continue;
        hl::SceneObject& candidate = collider->object();
        if (!candidate.compareTag(tags::Enemy)) continue;
        // Measured to the object's position, while the overlap test works on colliders, so a wide
        // enemy can be found although its position lies outside the radius.
        const float distance = (candidate.position() - centre).length();
        if (distance <= bound) {
            bound = distance;
            nearest = &candidate;
        }
    }
    // If the nearest enemy has no such child the result is null; the next nearest is not tried.
    return nearest ? nearest->findChild(children::WeaponHitRef) : nullptr;
}

void TowerAttacker::start() {
    hl::World& world = this->world();
    if (hl::SceneObject* hub = world.find(names::Grabber))
        _grabber = hl::Handle<Grabber>(hub->getComponent<Grabber>());
    if (hl::SceneObject* design = world.find(names::GameDesignManager))
        _gameDesignManager = hl::Handle<GameDesignManager>(design->getComponent<GameDesignManager>());
    if (hl::SceneObject* spear = _Spear.get()) spear->setActive(true);
    if (TowerControl* tower = towerOf(object())) {
        const int level = tower->UpgLevel;
        // A level outside the list leaves `_Attack` at its default.
        if (level >= 0 && level < static_cast<int>(tower->UPG_AttackPowers.size()))
            _Attack = tower->UPG_AttackPowers[static_cast<size_t>(level)];
        Radius = tower->Radius;
        isEjderha = tower->isEjderha;
        TowerAtacckerShootDelay = tower->TowerAtacckerShootDelay;
    }
    // Has to come after the tower's delay was copied, as the interval is passed here once. The
    // first search runs after half a second.
    invokeRepeating(&TowerAttacker::CreateWeapon, 0.5f, TowerAtacckerShootDelay);
}

void TowerAttacker::update() {
    // `Target` changes only at the next search, so the shooter follows a moving enemy in between,
    // even one that has left the radius.
    if (hl::SceneObject* target = Target.get()) ChangeRotation(*target);
}

void TowerAttacker::CreateWeapon() {
    // Its level was replaced by an upgrade: the new level's shooters take over.
    if (!object().activeInHierarchy()) {
        // Removes this component only; the shooter object stays with its level.
        world().destroy(*this);
        return;
    }
    hl::SceneObject* target = GetEnemyInRadius();
    // Stored even when null, so that `update` stops turning towards the previous enemy.
    Target = hl::Handle<hl::SceneObject>(target);
    if (!target) {
        unit::setControl(object().child(1), 0);
        return;
    }
    startRoutine(Shoot());
}

hl::SceneObject* TowerAttacker::GetEnemyInRadius() const {
    return enemyHitRefInRadius(world(), object().position(), Radius);
}

void TowerAttacker::ChangeRotation(hl::SceneObject& target) {
    hl::Vec3 direction = target.position() - object().position();
    // A target practically on the shooter's own position gives no direction, and normalising it
    // would divide by a length near zero, so the zero vector is used instead.
    direction = direction.length() < 0.00001f ? hl::Vec3{} : direction.normalized();
    const hl::Quat look = hl::Quat::lookRotation(direction);
    const hl::Quat current = object().rotation();
    // Only the turn about the vertical axis: the look's y and w with the current x and z.
    const hl::Quat yaw = hl::Quat{current.x, look.y, current.z, look.w}.normalized();
    // The factor makes the turn immediate at ordinary frame rates: a frame of 0.016 s gives 160,
    // clamped to 1. Only frames under 0.0001 s turn partway, and a frame time of 0 does not turn
    // at all.
    const float t = std::clamp(world().time().deltaTime * 10000.f, 0.f, 1.f);
    object().setRotation(hl::slerp(current, yaw, t));
}

hl::Routine TowerAttacker::Shoot() {
    unit::setControl(object().child(1), 1);
    // `Target` is read again after this wait, so the shot goes to whatever the handle holds by
    // then, which may be null if the enemy is gone.
    co_await hl::wait(0.1f);
    if (hl::SceneObject* spear = _Spear.get()) spear->setActive(false);
    unit::setControl(object().child(1), 0);
    Grabber* hub = _grabber.get();
    if (hub) unit::setControl(hub->_Light.get(), 1);
    // Without the hub there is no projectile to copy; the shot is skipped, but the animation and
    // the spear still run their course.
    const hl::SceneObject* projectile =
        hub ? (isEjderha ? hub->TowerAttackerWeapon_Ejderha.get() : hub->TowerAttackerWeapon.get()) : nullptr;
    hl::SceneObject* muzzle = object().findChild(children::ref);
    if (projectile && muzzle) {
        hl::SceneObject& shot = world().instantiate(*projectile, muzzle->position(), hl::Quat::identity());
        SoundManager::Play(GameSound::TowerShot);
        if (auto* weapon = shot.getComponent<Weapon>()) weapon->GoToTarget(Target.get(), _Attack, isEjderha);
    }
    // The spear is back 0.6 seconds after the routine began, well inside the default two seconds
    // between searches. It returns even if no projectile was made.
    co_await hl::wait(0.5f);
    if (hl::SceneObject* spear = _Spear.get()) spear->setActive(true);
}

} // namespace hatchline
