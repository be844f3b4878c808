/*
 * Steers a projectile to its target frame by frame and settles the hit: pay, damage, health bar
 * and possible kill. GoToTarget arms it by clearing _lock. update then moves it and calls hit once
 * it is close enough, hit calls Attackk, and Attackk calls kill when the health is used up. The
 * hubs found in start are optional: whatever depends on a missing one is skipped or uses a
 * default.
 */
#include "battle/Weapon.h"

#include <algorithm>
#include <cstdio>

#include "battle/AttackEnemy.h"
#include "battle/EnemyController.h"
#include "battle/TowerAttacker.h"
#include "battle/UnitParts.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/SceneHubs.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr float kHitDistance = 0.1f;

} // namespace

void Weapon::start() {
    hl::World& world = this->world();
    _gameDesignManager = componentOn<GameDesignManager>(findHub(world, names::GameDesignManager));
    mny = componentOn<MoneyManager>(findHub(world, names::MoneyUI));
    grab = componentOn<Grabber>(findHub(world, names::Grabber));
}

void Weapon::GoToTarget(hl::SceneObject* target, int _att, bool isEjder) {
    Target = hl::Handle<hl::SceneObject>(target);
    _Attack = _att;
    _isEjderha = isEjder;
    _lock = false;
}

void Weapon::update() {
    if (_lock) return;
    hl::World& world = this->world();
    hl::SceneObject& self = object();
    // A projectile whose target is gone takes another one within Radius, or is destroyed when
    // there is none. The return keeps the empty handle from being dereferenced below.
    if (!Target) {
        Target = hl::Handle<hl::SceneObject>(enemyHitRefInRadius(world, self.position(), Radius));
        if (!Target) {
            world.destroy(self);
            return;
        }
    }
    hl::SceneObject& target = *Target;
    const float dt = world.time().deltaTime;
    const hl::Vec3 to = target.position() - self.position();
    const float distance = to.length();
    const float step = Speed * dt;
    // Landing exactly on the target when the step reaches it prevents overshooting, and also keeps
    // a distance of 0 out of the division. At speed 100 and a frame of 0.02 s the step is 2, so
    // from 5 away it covers 2/5 of the way.
    self.setPosition(step >= distance ? target.position() : self.position() + to * (step / distance));
    // A vector this short gives no usable heading. The turn factor reaches 1 from a frame of 1 ms
    // on: 0.016 s gives 16, clamped to 1, so the projectile faces its target at once.
    if (distance > 0.00001f)
        self.setRotation(hl::slerp(self.rotation(), hl::Quat::lookRotation(to / distance),
                                   std::clamp(dt * 1000.f, 0.f, 1.f)));
    // Measured again after the move, so an arrival counts in the same frame. isFinished stops a
    // dragon projectile, which keeps updating while it is stuck, from hitting again every frame.
    if ((target.position() - self.position()).length() <= kHitDistance && !isFinished) hit(target);
}

void Weapon::hit(hl::SceneObject& target) {
    hl::World& world = this->world();
    hl::SceneObject& self = object();
    isFinished = true;
    SoundManager::Play(_isEjderha ? GameSound::FireballHit : GameSound::SpearHit);
    // Even a killed enemy is destroyed only after a delay, so the target can still take the
    // projectile as a child below.
    Attackk();
    self.setParent(&target, true);
    if (hl::SceneObject* enemy = target.parent())
        if (auto* flash = enemy->getComponent<EnemyController>()) flash->SetLayer();
    if (_isEjderha) {
        world.destroy(self, 2.f);
        return;
    }
    if (hl::SceneObject* effect = self.findChild(children::hitvfx)) {
        effect->setActive(true);
        // Detached so that the effect outlives the projectile, which is destroyed right after.
        effect->setParent(nullptr, true);
        world.destroy(*effect, 1.5f);
    }
    world.destroy(self);
}

void Weapon::Attackk() {
    hl::SceneObject* target = Target.get();
    // Target is the point aimed at; the enemy is its parent. Without a parent there is neither pay
    // nor damage.
    hl::SceneObject* enemy = target ? target->parent() : nullptr;
    if (!enemy) return;
    hl::World& world = this->world();
    HapticManager::Haptic(HapticType::LightImpact);
    const float multiplier = _gameDesignManager ? _gameDesignManager->EnemyHealthMoneyGainMultiplier : 1.f;
    // The pay follows the full attack power, not the health that was left: a multiplier of 0.5 and
    // an attack of 30 earn 15 even from an enemy with 1 health.
    const int reward = hl::roundToInt(multiplier * static_cast<float>(_Attack));
    if (MoneyManager* money = mny.get()) money->CreateMoney(reward, true);
    Grabber* hub = grab.get();
    if (hub && hub->moneyTx) {
        hl::SceneObject& label =
            world.instantiate(*hub->moneyTx, enemy->position() + hl::Vec3{0, 30, 0}, hl::Quat::identity());
        world.destroy(label, 1.5f);
        if (hl::SceneObject* textObject = label.child(0))
            if (auto* text = textObject->getComponent<hl::Text>()) {
                // Room for the longest int: "$-2147483648" is 12 characters plus the terminator.
                char shown[16];
                std::snprintf(shown, sizeof shown, "$%d", reward);
                text->text = shown;
            }
    }
    auto* health = unit::model(enemy) ? unit::model(enemy)->getComponent<AttackEnemy>() : nullptr;
    if (!health) return;
    health->tempHealth -= static_cast<float>(_Attack);
    unit::showHealth(enemy, unit::fraction(health->tempHealth, health->maxHealth()));
    // Exactly 0 counts as killed.
    if (health->tempHealth <= 0) kill(*enemy);
}

void Weapon::kill(hl::SceneObject& enemy) {
    unit::setModelControl(&enemy, control::Dying);
    SoundManager::Play(enemy.compareTag(tags::Boss) ? GameSound::BossFalls : GameSound::UnitFalls);
    // No tower aims at it any more; shots already on their way still land.
    // Nor does it hold up the line behind it while it dies.
    if (!enemy.compareTag(tags::Boss))
        for (const char* marker : {names::RayLayer, names::ArkaEnemy})
            if (hl::SceneObject* child = enemy.findChild(marker)) child->setActive(false);
    // Cleared only after both Boss checks above, which read this tag.
    enemy.tag = tags::Untagged;
    enemy.world().destroy(enemy, 1.5f);
    unit::setPaused(&enemy, true);
    Grabber* hub = grab.get();
    if (!hub) return;
    // The list is pruned before CheckSira runs, so that call no longer finds the dying enemy in
    // it.
    std::erase_if(hub->trueListEnem, [&](const auto& unit) { return unit.get() == &enemy; });
    hub->CheckSira();
}

} // namespace hatchline
