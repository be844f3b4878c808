/*
 * Builds a one-level game from a BattleSetup and gives tests the means to play it and read it. The
 * constructor lays the setup's numbers over the shipped data, starts a GameDriver on the result
 * and loads the level. After that nothing in the scene is cached: the helpers look objects up in
 * the live world by name, tag or child position each time. Buying and launching go through taps
 * and drags on the screen, while enemies can be put straight onto the path without waiting for a
 * boss.
 */
#include "BattlePlay.h"

#include "support/ShippedContent.h"

#include "board/CharacterManager.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "services/GameDesignManager.h"

namespace hatchline::testing {
namespace {

std::shared_ptr<const LevelData> dataFor(const BattleSetup& setup) {
    LevelDataResult shipped = loadLevelData(contentDir() / "levels.json");
    EXPECT_TRUE(shipped) << shipped.error;
    LevelData data = *shipped.data;
    data.design.EnemyHealthMoneyGainMultiplier = setup.moneyPerAttack;
    // Only the first entry, the level-1 enemy, is overridden; enemies of higher levels keep their
    // shipped numbers.
    EnemyStats& first = data.enemies.at(0);
    first.eHealth = setup.enemyHealth;
    first.eAttack = setup.enemyAttack;
    first.baseDamage = setup.enemyBaseDamage;
    first.speed = setup.enemySpeed;
    LevelScene level;
    level.name = "Test";
    level.howManyStages = setup.stages;
    level.baseHealth = setup.baseHealth;
    // Keeps the list as long as howManyStages says, with the same single boss in each stage.
    for (int i = 0; i < setup.stages; ++i)
        level.stages.push_back({{setup.boss}});
    level.towers = setup.towers;
    // Replaces the whole shipped list, so the scene 1 that the constructor loads is this level.
    data.levels = {level};
    return std::make_shared<const LevelData>(std::move(data));
}

} // namespace

namespace {

hl::testing::DriverOptions optionsFor(const BattleSetup& setup) {
    hl::testing::DriverOptions options = content_test::pastTheGuideWith(setup.money);
    options.width = setup.width;
    options.height = setup.height;
    return options;
}

} // namespace

// data_ is declared before game_ in the class and so is built first, which gameBuildList(data_)
// relies on; keep that order.
BattlePlay::BattlePlay(BattleSetup setup)
    : data_(dataFor(setup)),
      game_(std::make_unique<hl::testing::GameDriver>(gameBuildList(data_), optionsFor(setup))) {
    game_->loadScene(1);
    game_->stepFrames(2);
}

Grabber& BattlePlay::grab() {
    return *world().find(names::Grabber)->getComponent<Grabber>();
}
StageControl& BattlePlay::stages() {
    return *world().find(names::Stages)->getComponent<StageControl>();
}
// The stage counts from 0, and a number past the last stage throws from at(). The Boss sits two
// levels down, on the first child of the first child of the stage's point.
Boss& BattlePlay::boss(int stage) {
    return *stages().bossPoints.at(static_cast<size_t>(stage))->child(0)->child(0)->getComponent<Boss>();
}
Base& BattlePlay::base() {
    return *world().findObjectsOfType<Base>().at(0);
}
const hl::BezierPathComponent& BattlePlay::path() {
    return *world().find(names::BattlePath)->getComponent<hl::BezierPathComponent>();
}
float BattlePlay::money() {
    return game_->store().getFloat("Money", 0);
}
// Uses the same measure as the distance enemyAt takes, so a test can place an enemy relative to
// the launch point.
float BattlePlay::launchDistance() {
    return path().closestDistanceAlongPath(world().findWithTag(tags::StartPoint)->position());
}

void BattlePlay::start() {
    game_->tapObject("FullscreenButton/StartButton");
    game_->stepSeconds(0.2);
}

hl::Handle<hl::SceneObject> BattlePlay::launch(int slot) {
    const std::string platform = "Board/Slot" + std::to_string(slot) + "/Platform";
    game_->tapObject(platform);
    game_->stepSeconds(0.1);
    hl::Handle<hl::SceneObject> dino;
    // Eggs on other platforms carry the same tag, so the right one is picked by the slot its
    // platform belongs to. The whole name is compared, which keeps Slot1 apart from Slot10.
    for (hl::SceneObject* egg : world().findAllWithTag(tags::drag))
        if (auto* numbers = egg->getComponent<CharacterManager>();
            numbers && numbers->currentPlatform &&
            numbers->currentPlatform->parent()->name == "Slot" + std::to_string(slot))
            dino = egg->handle();
    // No egg stands on the slot after the tap, so there is nothing to drag.
    if (!dino) return {};
    game_->dragObjects(platform, "StartPoint", 0.3f);
    game_->stepSeconds(0.9); // the lane triggers come on 0.8 s after the launch
    return dino;
}

hl::SceneObject& BattlePlay::enemyAt(int level, float distance) {
    Grabber& hub = grab();
    hl::Vec3 at = path().pointAtDistance(distance, hl::EndOfPath::Stop);
    // Levels count from 1 and the prefab list from 0: level 7 takes index 6. Level 0 turns into a
    // huge index and at() throws.
    hl::SceneObject& enemy = world().instantiate(*hub._Enemies.at(static_cast<size_t>(level - 1)), at, {});
    enemy.name = names::enemyName(level);
    // The base picks the next enemy to send walking from this list, so an enemy left out of it
    // would not take part. Calls append, so list order is call order.
    hub.trueListEnem.push_back(enemy.handle());
    auto* follower = enemy.getComponent<PathFollower>();
    follower->followBattlePath();
    follower->endOfPathInstruction = hl::EndOfPath::Reverse;
    follower->setEnabled(true);
    enemy.child(0)->child(1)->getComponent<hl::SkinnedMeshRenderer>()->setEnabled(true);
    enemy.child(0)->getComponent<hl::Animator>()->setInteger("Control", 1);
    return enemy;
}

// Gives -1 when the unit, its model or its animator is absent, so a null unit needs no check by
// the caller.
int BattlePlay::control(const hl::SceneObject* unitRoot) {
    hl::SceneObject* model = unitRoot ? unitRoot->child(0) : nullptr;
    auto* animator = model ? model->getComponent<hl::Animator>() : nullptr;
    return animator ? animator->getInteger("Control") : -1;
}
Attack* BattlePlay::fightOf(const hl::SceneObject* ally) {
    return ally ? ally->child(0)->getComponent<Attack>() : nullptr;
}
AttackEnemy* BattlePlay::fightOfEnemy(const hl::SceneObject* enemy) {
    return enemy ? enemy->child(0)->getComponent<AttackEnemy>() : nullptr;
}
PathFollower* BattlePlay::walker(const hl::SceneObject* unitRoot) {
    return unitRoot ? unitRoot->getComponent<PathFollower>() : nullptr;
}

// Checks the condition before each frame, so one that already holds costs no step, and once more
// at the end, so one met on the last frame still counts. The limit is game time, not wall time.
bool BattlePlay::until(const std::function<bool()>& done, double seconds) {
    const double end = world().time().time + seconds;
    while (!done() && world().time().time < end)
        game_->stepFrames(1);
    return done();
}

// Being a set, it merges equal texts: three labels with the same amount give one entry. Count
// labels some other way.
std::set<std::string> BattlePlay::moneyLabels(hl::World& world) {
    std::set<std::string> texts;
    for (hl::SceneObject* label : world.findAllWithTag(tags::MoneyCnv))
        if (auto* text = label->child(0) ? label->child(0)->getComponent<hl::Text>() : nullptr)
            texts.insert(text->text);
    return texts;
}

} // namespace hatchline::testing
