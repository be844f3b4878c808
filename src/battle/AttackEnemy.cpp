/*
 * Runs the enemy's half of a fight, for ordinary enemies and bosses alike. Once currentAlly is
 * set, update starts a repeating EnemyAttack that lowers tempHealth on the ally's Attack, and
 * calls allyFell when it is used up. An ordinary enemy then walks on, while a boss turns to
 * another ally already hitting it or stands and waits. The enemy's own defeat is mostly played out
 * by Attack, which lowers the tempHealth kept here.
 */
#include "battle/AttackEnemy.h"
#include "core/SceneHubs.h"

#include "battle/Attack.h"
#include "battle/Boss.h"
#include "battle/EnemyController.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "battle/UnitParts.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Handles and lists hold the ally's root, while Attack sits on its model, so fight state is
// reached through this lookup.
Attack* allySide(hl::SceneObject* ally) {
    hl::SceneObject* body = unit::model(ally);
    return body ? body->getComponent<Attack>() : nullptr;
}

} // namespace

bool AttackEnemy::isBoss() const {
    hl::SceneObject* owner = object().parent();
    return owner && owner->compareTag(tags::Boss);
}

// Full health comes from the parent's Boss or EnemyController, by tag. It is 0 when that component
// is missing, which update takes as fallen for an ordinary enemy.
float AttackEnemy::maxHealth() const {
    hl::SceneObject* owner = object().parent();
    if (!owner) return 0;
    if (isBoss()) {
        auto* boss = owner->getComponent<Boss>();
        return boss ? static_cast<float>(boss->bHealth) : 0.f;
    }
    auto* enemy = owner->getComponent<EnemyController>();
    return enemy ? static_cast<float>(enemy->eHealth) : 0.f;
}

void AttackEnemy::start() {
    if (hl::SceneObject* hub = findHub(world(), names::Grabber))
        grab = hl::Handle<Grabber>(hub->getComponent<Grabber>());
    tempHealth = maxHealth();
}

void AttackEnemy::update() {
    hl::SceneObject* owner = object().parent();
    // Bosses are left out because their fall is played by Attack, together with the stage change.
    if (tempHealth <= 0 && !isBoss()) {
        cancelInvoke();
        unit::setPaused(owner, true);
        unit::setControl(&object(), control::Dying);
    }
    hl::SceneObject* ally = currentAlly.get();
    if (ally && !cnt) {
        invokeRepeating(&AttackEnemy::EnemyAttack, 1.f, 1.f);
        // Filled for the first fight only, so damage adds up over several allies: a boss of 500
        // brought down to 200 meets the next one at 200.
        if (!isAttacked) tempHealth = maxHealth();
        cnt = true;
        isAttacked = true;
        hl::SceneObject* bar = ally->findChild(children::HealthBar);
        hl::SceneObject* first = bar ? bar->child(0) : nullptr;
        allyHealth = first ? first->handle() : nullptr;
    }
    Attack* other = allySide(ally);
    if (!ally || !other || other->tempHealth > 0) return;
    allyFell(*ally);
}

// Ends the fight after the ally's health ran out: stops both sides' hits, frees whoever waited
// behind the ally, then decides what this unit does next.
void AttackEnemy::allyFell(hl::SceneObject& ally) {
    hl::World& world = this->world();
    hl::SceneObject* owner = object().parent();
    if (hl::SceneObject* bar = ally.findChild(children::HealthBar)) bar->setActive(false);
    Boss* boss = isBoss() && owner ? owner->getComponent<Boss>() : nullptr;
    if (boss) boss->isAttacked = false;
    cancelInvoke();
    if (Attack* other = allySide(&ally)) other->cancelInvoke(&Attack::Attackk);
    if (auto* box = ally.getComponent<hl::BoxCollider>()) world.destroy(*box);
    SiraControl* rear = nullptr;
    // These children are found by index, so the order of the ally's children matters. Only child 5
    // is asked for the SiraControl that names the waiting ally.
    for (int lane : {4, 5})
        if (hl::SceneObject* trigger = ally.child(lane)) {
            trigger->setActive(false);
            if (lane == 5) rear = trigger->getComponent<SiraControl>();
        }
    Grabber* hub = grab.get();
    if (hub) unit::setControl(hub->_Light.get(), 0);
    if (hl::SceneObject* waiting = rear ? rear->ArkaCh.get() : nullptr) {
        unit::setPaused(waiting, false);
        unit::setModelControl(waiting, control::Walking);
    }
    hl::SceneObject* next = boss ? nextAllyOnMe(ally) : nullptr;
    if (next) {
        // Another ally is hitting the boss too: the boss turns to it rather than stand there
        // taking its hits.
        boss->isAttacked = true;
    } else if (boss) {
        unit::setControl(&object(), control::Standing);
        unit::setMeshLayer(owner, layers::Default);
    } else {
        unit::setControl(&object(), control::Walking);
    }
    if (hub) std::erase_if(hub->trueListCh, [&](const auto& unit) { return unit.get() == &ally; });
    unit::setModelControl(&ally, control::Dying);
    SoundManager::Play(GameSound::UnitFalls);
    world.destroy(ally, 1.5f);
    cnt = false;
    if (hub) {
        // Handles of destroyed enemies are dropped first, so the loop only meets live ones.
        std::erase_if(hub->trueListEnem, [](const auto& unit) { return !unit; });
        for (const auto& enemy : hub->trueListEnem) {
            unit::setPaused(enemy.get(), false);
            unit::setModelControl(enemy.get(), control::Walking);
        }
    }
    const bool fallen = tempHealth <= 0;
    // Must come after the loop above, which may have set this same unit walking; Dying has to be
    // the last control it gets.
    if (fallen && owner) {
        world.destroy(*owner, 1.5f);
        unit::setControl(&object(), control::Dying);
    }
    // A unit that fell in the same exchange stays where it fell.
    if (!fallen && !next) unit::setPaused(owner, false);
    // With cnt cleared and a new ally set, the next update starts the hits again. isAttacked stays
    // true, so a boss keeps its wounds.
    currentAlly = next ? next->handle() : nullptr;
}

// Returns the first living ally in the list whose currentEnemy is this unit's root. The fallen
// ally is skipped by address because it is still listed when this is called.
hl::SceneObject* AttackEnemy::nextAllyOnMe(const hl::SceneObject& fallen) const {
    Grabber* hub = grab.get();
    hl::SceneObject* owner = object().parent();
    if (!hub || !owner) return nullptr;
    for (const auto& handle : hub->trueListCh) {
        hl::SceneObject* ally = handle.get();
        Attack* side = allySide(ally);
        if (ally && ally != &fallen && side && side->tempHealth > 0 && side->currentEnemy.get() == owner)
            return ally;
    }
    return nullptr;
}

void AttackEnemy::EnemyAttack() {
    hl::SceneObject* ally = currentAlly.get();
    Attack* other = allySide(ally);
    if (!ally || !other) return;
    hl::SceneObject* owner = object().parent();
    float damage = 0;
    // isBoss is true only when there is a parent, so owner needs no test in this branch.
    if (isBoss()) {
        if (auto* boss = owner->getComponent<Boss>()) damage = static_cast<float>(boss->bAttack);
    } else if (auto* enemy = owner ? owner->getComponent<EnemyController>() : nullptr) {
        damage = static_cast<float>(enemy->eAttack);
    }
    // Not held at zero: an ally with 10 health hit for 15 ends at -5, which update treats as
    // fallen.
    other->tempHealth -= damage;
    SoundManager::Play(GameSound::EnemyHit);
    auto* numbers = ally->getComponent<CharacterManager>();
    const float maximum = numbers ? static_cast<float>(numbers->_Health) : 0.f;
    if (hl::SceneObject* bar = unit::showHealth(ally, unit::fraction(other->tempHealth, maximum)))
        allyHealth = bar->handle();
}

} // namespace hatchline
