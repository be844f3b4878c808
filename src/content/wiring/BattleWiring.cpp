/*
 * Adds the fight's components to objects that already exist and fills in their numbers from the
 * level data. The attach functions prepare templates, which are built once and copied later, while
 * wireBattle works on the objects of one level scene. It expects the Grabber and StageControl to
 * be attached already, and links them with the enemy templates, bosses, hero, follow camera and
 * base.
 */
#include "content/wiring/BattleWiring.h"

#include "battle/AttackEnemy.h"
#include "battle/Base.h"
#include "battle/Boss.h"
#include "battle/EnemyController.h"
#include "battle/OurCharacter.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "battle/StageControl.h"
#include "board/EggCrack.h"
#include "board/EggCrackCPI.h"
#include "board/Grabber.h"
#include "content/looks/BattleLooks.h"
#include "content/looks/LevelBadge.h"
#include "content/models/BaseNest.h"
#include "content/models/BossModel.h"
#include "content/models/EnemyTemplate.h"
#include "content/scene/BoardLayout.h"
#include "content/scene/LevelScene.h"
#include "content/scene/StageBase.h"
#include "content/scene/Templates.h"
#include "platform/path/BezierPathComponent.h"

namespace hatchline {
namespace {

hl::Handle<hl::BezierPathComponent> marchPath(const LevelSceneObjects& scene) {
    return hl::Handle<hl::BezierPathComponent>(
        scene.field.battlePath->getComponent<hl::BezierPathComponent>());
}

// The built bosses and the level's data are matched by stage and position alone, so `battle` must
// have been built from this same `level`.
void wireBosses(const BattleObjects& battle, const LevelScene& level) {
    for (size_t k = 0; k < battle.bosses.size(); ++k)
        for (size_t b = 0; b < battle.bosses[k].size(); ++b) {
            const BossStats& stats = level.stages[k].bosses[b];
            hl::SceneObject& object = *battle.bosses[k][b];
            auto& boss = object.addComponent<Boss>();
            boss.bHealth = stats.bHealth;
            boss.bAttack = stats.bAttack;
            boss.enemyMaxLevel = stats.enemyMaxLevel;
            boss.enemySpawnTime = stats.enemySpawnTime;
            boss._Delayt = stats._Delayt;
            // As with ordinary enemies, the attack component sits on the model child while the
            // numbers stay on the root.
            object.child(boss_layout::kModel)->addComponent<AttackEnemy>();
        }
}

void wireHero(const LevelSceneObjects& scene) {
    hl::SceneObject& hero = *scene.battle.hero;
    auto& walker = hero.addComponent<PathFollower>();
    walker.battlePath = marchPath(scene);
    // At the end of the path the hero halts there instead of looping or turning back.
    walker.endOfPathInstruction = hl::EndOfPath::Stop;
    walker.speed = 15;
    walker.setEnabled(false); // walks when a stage is won
    hero.child(0)->addComponent<OurCharacter>();
}

void wireStageControl(const LevelSceneObjects& scene) {
    auto* stages = scene.stages->getComponent<StageControl>();
    // Without a StageControl the follow camera gets no target either.
    if (!stages) return;
    stages->bossPoints.clear();
    for (hl::SceneObject* point : scene.battle.bossPoints)
        stages->bossPoints.push_back(point->handle());
    auto& follow = scene.chCam->addComponent<FollowTarget>();
    follow.target = scene.battle.hero->handle();
    // The stage cameras' offset from their launch points, (0, 17, -27), shifted to (-2.2, 17,
    // -29): a little to the side of the hero and further back.
    follow.offset = board_layout::kCameraPosition - board_layout::kLaunchPoint + hl::Vec3{-2.2f, 0, -2};
}

} // namespace

// Called on a template, so whatever is set here is the starting state of the enemies copied from
// it.
void attachEnemyComponents(hl::SceneObject& enemy, const EnemyStats& stats) {
    auto& numbers = enemy.addComponent<EnemyController>();
    numbers.eHealth = stats.eHealth;
    numbers.eAttack = stats.eAttack;
    numbers.eLevel = stats.level;
    numbers.baseDamage = stats.baseDamage;
    auto& walker = enemy.addComponent<PathFollower>();
    walker.speed = stats.speed;
    walker.setEnabled(false); // the spawner sets the path and starts it
    enemy.child(enemy_layout::kModel)->addComponent<AttackEnemy>();
    enemy.child(enemy_layout::kFrontTrigger)->addComponent<SiraControl>();
    auto& badge = enemy.addComponent<LevelBadge>();
    badge.level = stats.level;
    badge.color = {stats.color.r, stats.color.g, stats.color.b, 1};
    // Grows with the enemy: a size of 1 puts the badge at 1.95, a size of 2 at 3.4.
    badge.height = 1.45f * enemySize(stats.level) + 0.5f; // over the health bar
}

void attachEnemyEggComponents(hl::SceneObject& egg) {
    egg.addComponent<EggCrackCPI>();
}

void wireBattle(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    const LevelScene& level = data.levels.at(static_cast<size_t>(scene.levelIndex));
    const BattleObjects& battle = scene.battle;
    // May be null. The template lists are then skipped, and StageBase, which checks its handle,
    // still moves the base but removes no enemies left behind.
    auto* grab = scene.grabber->getComponent<Grabber>();
    const ContentTemplates& templates = contentTemplates(world, data);
    if (grab) {
        // Only the enemies vary by level; the eggs below come from the shared set even where a
        // level replaces the enemy.
        grab->_Enemies = levelEnemyTemplates(world, data, static_cast<size_t>(scene.levelIndex));
        grab->enemyEggs = templates.enemyEggs;
        grab->_Light = battle.fightLight->handle();
    }
    wireBosses(battle, level);
    auto& base = battle.base.zone->addComponent<Base>();
    base.baseHealth = level.baseHealth;
    // Both values start equal, so the base begins at full health.
    base.tempHealth = level.baseHealth;
    battle.base.egg->addComponent<EggCrack>();
    wireHero(scene);
    wireStageControl(scene);
    auto& mover = battle.base.root->addComponent<StageBase>();
    mover.stages = hl::Handle<StageControl>(scene.stages->getComponent<StageControl>());
    mover.grab = hl::Handle<Grabber>(grab);
    // One foot per stage. StageBase counts stage 1 as already placed, so the base must stand at
    // the first foot from the start; feet[1] is first used when the stage count reaches 2.
    mover.feet = battle.baseFeet;
}

} // namespace hatchline
