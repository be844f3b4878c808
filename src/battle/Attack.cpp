/*
 * Runs the dino's half of a fight. Once currentEnemy is set, update starts a repeating Attackk,
 * which takes health from the opponent's AttackEnemy and pays money for the hit. When that health
 * is gone, update ends the fight through one of the private methods below, chosen by the enemy's
 * tag and the stage count. AttackEnemy mirrors this and lowers the tempHealth kept here, so each
 * side's health is written by the other. An ending must stop the opponent's hits before it clears
 * currentEnemy, and clearing cnt lets the next fight start.
 */
#include "battle/Attack.h"
#include "core/SceneHubs.h"

#include <cmath>
#include <string>

#include "battle/AttackEnemy.h"
#include "battle/Boss.h"
#include "battle/EnemyController.h"
#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "battle/UnitParts.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "core/ComponentOn.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

/// The yaw, in degrees in [0, 360), of the path's rotation nearest to `at`.
float pathYaw(const PathFollower& turn, hl::Vec3 at) {
    float yaw = turn.GetRotaionOfTrans(at).eulerAngles().y;
    // fmod keeps the sign of its input, so a negative yaw needs one more turn: -450 becomes -90,
    // then 270.
    yaw = std::fmod(yaw, 360.f);
    return yaw < 0 ? yaw + 360.f : yaw;
}

void removeBoxCollider(hl::SceneObject& object) {
    if (auto* box = object.getComponent<hl::BoxCollider>()) object.world().destroy(*box);
}

void hideChild(hl::SceneObject& object, const char* name) {
    if (hl::SceneObject* child = object.findChild(name)) child->setActive(false);
}

} // namespace

// The fight code tests the hub handles before it uses them, so an empty one only drops its own
// part: without a MoneyManager hits still land but pay nothing.
void Attack::start() {
    hl::World& world = this->world();
    grab = componentOn<Grabber>(findHub(world, names::Grabber));
    mny = componentOn<MoneyManager>(findHub(world, names::MoneyUI));
    stage = componentOn<StageControl>(findHub(world, names::Stages));
    if (hl::SceneObject* point = findTaggedHub(world, tags::StartPoint)) startingPt = point->handle();
    if (hl::SceneObject* hero = findTaggedHub(world, tags::OurCharacter)) ourCh = hero->handle();
    _gameDesignManager = componentOn<GameDesignManager>(findHub(world, names::GameDesignManager));
}

// currentEnemy holds the enemy's root, while AttackEnemy sits on the model below it. Endings call
// this before they clear currentEnemy, or they could not reach the other side to stop its hits.
AttackEnemy* Attack::opponent() const {
    hl::SceneObject* enemy = currentEnemy.get();
    hl::SceneObject* body = unit::model(enemy);
    return body ? body->getComponent<AttackEnemy>() : nullptr;
}

void Attack::update() {
    hl::SceneObject* self = root();
    // tempHealth stays at 1 until the first fight loads it, so a dino that has not fought does not
    // pass this test. A dead one only stops here; whichever side ends the fight destroys it.
    if (tempHealth <= 0) {
        cancelInvoke();
        unit::setPaused(self, true);
        unit::setControl(&object(), control::Dying);
    }
    // cnt limits this to once per fight; without it every frame would add another repeating hit.
    // The first hit comes a second after the start.
    if (currentEnemy && !cnt) {
        invokeRepeating(&Attack::Attackk, 1.f, 1.f);
        // Health is loaded for the first fight only, so wounds carry over: a dino with 100 health
        // that lost 30 enters its next fight with 70.
        if (!isAttacked)
            if (auto* numbers = self ? self->getComponent<CharacterManager>() : nullptr)
                tempHealth = static_cast<float>(numbers->_Health);
        cnt = true;
        isAttacked = true;
    }
    hl::SceneObject* enemy = currentEnemy.get();
    AttackEnemy* other = opponent();
    if (!enemy || !other || other->tempHealth > 0) return;

    if (!enemy->compareTag(tags::Boss)) {
        enemyFell(*enemy);
        return;
    }
    StageControl* stages = stage.get();
    if (!stages) return;
    // Two allies can bring down one boss in the same frame; the second must not end the next
    // stage too, so a boss of a stage already left only lets its ally walk on.
    if (!ofCurrentStage(*stages, *enemy))
        leaveFallenBoss();
    else if (stages->howManyStages == stages->stageCount)
        lastBossFell(*enemy);
    else if (stages->stageCount < stages->howManyStages)
        stageBossFell(*enemy);
}

// Tells whether the boss hangs under the current stage's boss point. stageCount starts at 1 for
// the first entry, so 2 reads bossPoints[1]. With no such entry, or an empty handle, the boss
// counts as a current one.
bool Attack::ofCurrentStage(const StageControl& stages, hl::SceneObject& boss) const {
    const int current = stages.stageCount - 1;
    if (current < 0 || current >= static_cast<int>(stages.bossPoints.size())) return true;
    hl::SceneObject* point = stages.bossPoints[static_cast<size_t>(current)].get();
    return !point || boss.isChildOf(point);
}

// Closes only this dino's fight. The stage change, the effects and the launch point belong to
// stageBossFell, which ran for the ally that finished the boss first.
void Attack::leaveFallenBoss() {
    cancelInvoke();
    if (AttackEnemy* other = opponent()) other->cancelInvoke(&AttackEnemy::EnemyAttack);
    unit::setPaused(root(), false);
    unit::setControl(&object(), control::Walking);
    currentEnemy = nullptr;
    cnt = false;
}

// Ends a fight with an ordinary enemy. Its collider and lane go first, but the enemy itself is
// destroyed 1.5 seconds later, which leaves time for the Dying control to show.
void Attack::enemyFell(hl::SceneObject& enemy) {
    hl::World& world = this->world();
    hideChild(enemy, children::HealthBar);
    if (hl::SceneObject* rear = enemy.findChild(names::ArkaEnemy))
        world.tweens().move(*rear, {0, -25, 0}, 0.7f);
    Grabber* hub = grab.get();
    if (hub) unit::setControl(hub->_Light.get(), 0);
    cancelInvoke();
    AttackEnemy* other = opponent();
    if (other) other->cancelInvoke(&AttackEnemy::EnemyAttack);
    removeBoxCollider(enemy);
    hideChild(enemy, names::RayLayer);
    hideChild(enemy, names::ArkaEnemy);
    hl::SceneObject* self = root();
    unit::setPaused(self, false);
    unit::setControl(&object(), control::Walking);
    // The enemy leaves the list here so that CheckSira, called below, finds the list without it.
    if (hub) std::erase_if(hub->trueListEnem, [&](const auto& unit) { return unit.get() == &enemy; });
    unit::setModelControl(&enemy, control::Dying);
    SoundManager::Play(GameSound::UnitFalls);
    world.destroy(enemy, 1.5f);
    currentEnemy = nullptr;
    cnt = false;
    if (hub) hub->CheckSira();
    // Both sides can fall in one exchange. This has to follow the Walking control set above, so
    // that Dying is the one that stays.
    if (tempHealth <= 0 && self) {
        world.destroy(*self, 1.5f);
        unit::setControl(&object(), control::Dying);
    }
}

// Ends the final stage, so there is no StageChange and no new launch point. The fight closes even
// without a Grabber, but the success effect, SuccDeelay and halting the allies need one.
void Attack::lastBossFell(hl::SceneObject& boss) {
    Grabber* hub = grab.get();
    if (hub) unit::setControl(hub->_Light.get(), 0);
    unit::setControl(&object(), control::Standing);
    cancelInvoke();
    if (AttackEnemy* other = opponent()) other->cancelInvoke(&AttackEnemy::EnemyAttack);
    unit::setModelControl(&boss, control::Dying);
    SoundManager::Play(GameSound::BossFalls);
    hideChild(boss, names::RayLayer);
    unit::setPaused(root(), false);
    currentEnemy = nullptr;
    cnt = false;
    if (!hub) return;
    hl::World& world = this->world();
    if (hl::SceneObject* effect = hub->successVFX.get())
        if (hl::SceneObject* at = world.find(names::SuccVFX)) world.instantiate(*effect, at->position(), {});
    hub->SuccDeelay();
    // Comes after this dino's root was unpaused above, so if it is in the list it ends up paused
    // and standing like the others.
    for (const auto& ally : hub->trueListCh) {
        unit::setPaused(ally.get(), true);
        unit::setModelControl(ally.get(), control::Standing);
    }
}

void Attack::stageBossFell(hl::SceneObject& boss) {
    hl::World& world = this->world();
    hl::SceneObject* heroModel = ourCh.get();
    // Enabled and paused are separate states of the follower, so both are set to get the hero
    // moving.
    if (PathFollower* heroWalk = unit::follower(heroModel ? heroModel->parent() : nullptr)) {
        heroWalk->setEnabled(true);
        heroWalk->isPaused = false;
    }
    unit::setControl(heroModel, control::Walking);
    Grabber* hub = grab.get();
    if (hub) unit::setControl(hub->_Light.get(), 0);
    hl::SceneObject& bossRoot = unit::topmost(boss);
    if (hl::SceneObject* effect = hub ? hub->stageSucc.get() : nullptr) {
        hl::SceneObject& confetti = world.instantiate(*effect, bossRoot.position() + hl::Vec3{0, 10, 0}, {});
        world.destroy(confetti, 2.f);
    }
    unit::setControl(&object(), control::Walking);
    cancelInvoke();
    if (AttackEnemy* other = opponent()) other->cancelInvoke(&AttackEnemy::EnemyAttack);
    unit::setModelControl(&boss, control::Dying);
    SoundManager::Play(GameSound::BossFalls);
    hideChild(boss, names::RayLayer);
    unit::setPaused(root(), false);
    if (StageControl* stages = stage.get()) stages->StageChange();
    moveLaunchPoint(bossRoot);
    currentEnemy = nullptr;
    cnt = false;
}

// Moves the launch point to the beaten boss and turns it to the path there. If the RotationFixer
// child has no follower, or that has no battlePath, nothing moves at all.
void Attack::moveLaunchPoint(hl::SceneObject& bossRoot) {
    hl::SceneObject* point = startingPt.get();
    if (!point) return;
    hl::SceneObject* fixer = point->findChild(children::RotationFixer);
    PathFollower* turn = unit::follower(fixer);
    if (!turn || !turn->battlePath) return;
    hl::World& world = this->world();
    const hl::Vec3 angles = point->eulerAngles();
    if (Grabber* hub = grab.get(); hub && hub->fakeMesh) {
        // The mesh marks where the launch point stood, so it is placed before the move below. A
        // path yaw of 270 gives it 90; the tilt in x and z is kept.
        const float yaw = pathYaw(*turn, point->position()) - 180.f;
        world.instantiate(*hub->fakeMesh, point->position(), hl::Quat::euler(angles.x, yaw, angles.z));
    }
    point->setPosition(bossRoot.position());
    // The yaw is read again at the new position, so setPosition must come first. A path yaw of 90
    // there turns the point to 0.
    point->setEulerAngles({angles.x, pathYaw(*turn, point->position()) - 90.f, angles.z});
    // Card dinos join the fight where the board's do, not behind the base of an earlier stage.
    if (hl::SceneObject* cards = world.find(names::CardStart)) cards->setPosition(bossRoot.position());
}

void Attack::Attackk() {
    hl::SceneObject* enemy = currentEnemy.get();
    if (!enemy) return;
    HapticManager::Haptic(HapticType::LightImpact);
    SoundManager::Play(GameSound::DinoHit);
    hl::SceneObject* self = root();
    auto* numbers = self ? self->getComponent<CharacterManager>() : nullptr;
    const int attack = numbers ? numbers->_Attack : 0;
    const float multiplier = _gameDesignManager ? _gameDesignManager->EnemyHealthMoneyGainMultiplier : 1.f;
    const int reward = hl::roundToInt(multiplier * static_cast<float>(attack));
    if (MoneyManager* money = mny.get()) money->IncreaseMoneyAndWrite(static_cast<float>(reward));

    hl::World& world = this->world();
    if (Grabber* hub = grab.get(); hub && hub->moneyTx) {
        hl::SceneObject& label = world.instantiate(*hub->moneyTx, enemy->position() + hl::Vec3{0, 30, 0}, {});
        world.destroy(label, 1.5f);
        // Only the label varies; the amount paid stays the exact reward. For a reward of 10 the
        // bounds passed are 10 - 3 = 7 and 11.
        const int shown =
            world.random().range(reward - hl::roundToInt(0.3f * static_cast<float>(reward)), reward + 1);
        if (hl::SceneObject* textObject = label.child(0))
            if (auto* text = textObject->getComponent<hl::Text>()) {
                text->text = "$" + std::to_string(shown);
            }
    }

    AttackEnemy* other = opponent();
    if (!other) return;
    // This may go below zero, and no fall is handled here: the update methods test for zero or
    // less.
    other->tempHealth -= static_cast<float>(attack);
    if (hl::SceneObject* bar = unit::showHealth(enemy, unit::fraction(other->tempHealth, other->maxHealth())))
        enemyHealth = bar->handle();
}

} // namespace hatchline
