// Bosses as spawners: the pace of their enemies, the eggs the enemies hatch from, and the pause
// in spawning while an ally fights the boss.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BattlePlay.h"
#include "battle/EnemyController.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

/// Watches the enemy list and calls `spawned` with each new enemy and the game time.
struct SpawnWatch {
    BattlePlay& play;
    std::vector<double> times;
    size_t seen = 0;
    void step(double seconds, const std::function<void(hl::SceneObject&)>& spawned = {}) {
        const double end = play.world().time().time + seconds;
        while (play.world().time().time < end) {
            play.game().stepFrames(1);
            auto& list = play.grab().trueListEnem;
            for (; seen < list.size(); ++seen) {
                times.push_back(play.world().time().time);
                if (spawned && list[seen]) spawned(*list[seen]);
            }
            if (list.size() < seen) seen = list.size();
        }
    }
    std::vector<double> intervals() const {
        std::vector<double> out;
        for (size_t i = 1; i < times.size(); ++i)
            out.push_back(times[i] - times[i - 1]);
        return out;
    }
};

} // namespace

TEST(BossTest, TheSpawnWaitGrowsByDelaytToTheCapAndPastItWhenTheLastEnemyIsGone) {
    BattleSetup setup;
    setup.boss = {400, 10, 1, 2, 3}; // first check after 2 s, 3 s more after every spawn
    BattlePlay play(setup);
    hl::SceneObject* spawnPoint = play.boss().object().findChild("EnemyStart");
    const float far = play.path().closestDistanceAlongPath(spawnPoint->position()) - 50;
    // Every enemy is held 50 units down the path, alive and far from the spawn point, except
    // the fifth, which is gone before the next check.
    int count = 0;
    auto park = [&](hl::SceneObject& enemy) {
        ++count;
        BattlePlay::walker(&enemy)->setEnabled(false);
        enemy.setPosition(play.path().pointAtDistance(far, hl::EndOfPath::Stop));
        if (count == 5) play.world().destroy(enemy, 5);
    };
    const double begin = play.world().time().time;
    play.start();
    SpawnWatch watch{play};
    watch.step(70, park);
    ASSERT_GE(watch.times.size(), 8u);
    EXPECT_NEAR(watch.times[0] - begin, 2, 0.1);
    const double expected[] = {5, 8, 10, 10, 10, 13, 10};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(watch.intervals()[i], expected[i], 0.05) << "interval " << i + 1;
}

TEST(BossTest, AnEnemyHatchesFromItsLevelsEggOneSecondAfterItSpawns) {
    BattleSetup setup;
    setup.boss = {400, 10, 3, 1, 100};
    BattlePlay play(setup);
    play.start();
    SpawnWatch watch{play};
    hl::Handle<hl::SceneObject> enemy;
    for (int i = 0; i < 100 && !enemy; ++i)
        watch.step(0.02, [&](hl::SceneObject& spawned) { enemy = spawned.handle(); });
    ASSERT_TRUE(enemy);
    const int level = enemy->getComponent<EnemyController>()->eLevel;
    EXPECT_EQ(enemy->name, names::enemyName(level));
    auto* skin = enemy->child(0)->child(1)->getComponent<hl::SkinnedMeshRenderer>();
    EXPECT_FALSE(skin->enabled()) << "inside its egg";
    hl::SceneObject* egg = nullptr;
    for (hl::SceneObject* child : enemy->children())
        if (child->name.starts_with("EnemyEgg")) egg = child;
    ASSERT_NE(egg, nullptr) << "the egg travels with the enemy";
    hl::Handle<hl::SceneObject> shell = egg->handle();
    watch.step(0.5);
    // Grown to its full size the egg is about a unit and a half across; nothing of it shows far off.
    std::vector<hl::SceneObject*> parts = egg->children();
    while (!parts.empty()) {
        hl::SceneObject* part = parts.back();
        parts.pop_back();
        if (!part->activeInHierarchy()) continue;
        EXPECT_LT(hl::distance(part->position(), egg->position()), 4.f) << part->name;
        for (hl::SceneObject* child : part->children())
            parts.push_back(child);
    }
    watch.step(0.45);
    EXPECT_FALSE(skin->enabled());
    watch.step(0.06);
    EXPECT_TRUE(skin->enabled());
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->parent(), nullptr) << "left behind";
    EXPECT_NEAR(shell->localScale().x, 86, 0.01f);
    watch.step(0.1);
    EXPECT_FALSE(shell->child(0)->activeSelf()) << "the whole shell is gone";
    EXPECT_TRUE(shell->child(1)->activeSelf()) << "the pieces fly";
}

TEST(BossTest, ABossSpawnsNothingWhileAnAllyFightsItAndResumesWhenTheAllyFalls) {
    BattleSetup setup;
    setup.boss = {100000, 10, 1, 3, 0}; // a check every 3 s; an ally of 60 health lasts six hits
    setup.enemyHealth = 1;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    Boss& boss = play.boss();
    SpawnWatch watch{play};
    for (int i = 0; i < 600 && !boss.isAttacked; ++i)
        watch.step(0.02);
    ASSERT_TRUE(boss.isAttacked) << "the dino reached the boss";
    EXPECT_EQ(BattlePlay::control(&boss.object()), 2);
    const size_t before = watch.times.size();
    watch.step(5);
    EXPECT_EQ(watch.times.size(), before) << "no spawn during the fight";
    for (int i = 0; i < 300 && boss.isAttacked; ++i)
        watch.step(0.02);
    EXPECT_FALSE(boss.isAttacked);
    EXPECT_EQ(BattlePlay::control(&boss.object()), 0) << "the boss stands";
    EXPECT_EQ(BattlePlay::control(dino.get()), 3);
    watch.step(3.1);
    EXPECT_EQ(watch.times.size(), before + 1) << "spawning resumes";
}

TEST(BossTest, ABossHatchesNoEnemyOntoTheAllyNextInLine) {
    // The ally fighting the boss falls while the next one waits right behind it, where a new
    // enemy would step onto the path: hatched there, the two would meet back to front and
    // wait on each other for good. The boss holds its spawn until that ally has moved in.
    BattleSetup setup;
    setup.boss = {100000, 10, 1, 3, 0}; // a check every 3 s; an ally lasts six hits
    setup.enemyHealth = 1;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> first = play.launch(1);
    Boss& boss = play.boss();
    ASSERT_TRUE(play.until([&] { return boss.isAttacked; }, 30)) << "the first dino reached the boss";
    hl::Handle<hl::SceneObject> next = play.launch(2);
    ASSERT_TRUE(next);
    ASSERT_TRUE(play.until([&] { return BattlePlay::walker(next.get())->isPaused; }, 10)) << "it queued up";
    ASSERT_TRUE(play.until([&] { return !first || BattlePlay::control(first.get()) == 3; }, 30));
    ASSERT_TRUE(play.until([&] { return !boss.isAttacked; }, 5));
    // Held where it waited for longer than a spawn check takes.
    BattlePlay::walker(next.get())->setEnabled(false);
    SpawnWatch watch{play};
    watch.step(3.5);
    EXPECT_TRUE(watch.times.empty()) << "nothing hatched onto the waiting ally";
    BattlePlay::walker(next.get())->setEnabled(true);
    EXPECT_TRUE(play.until([&] { return boss.isAttacked; }, 5)) << "it takes on the boss";
}

TEST(BossTest, WhenTheAllyItFightsFallsTheBossTurnsToTheOtherAllyHittingIt) {
    // Allies marching in fast after a stage change can both reach the boss. Left without an
    // opponent, the boss would stand and take the second one's hits for good.
    BattleSetup setup;
    setup.boss = {100000, 20, 1, 10000, 0}; // a level-1 dino (60 health) lasts three hits
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> first = play.launch(1);
    Boss& boss = play.boss();
    ASSERT_TRUE(play.until([&] { return boss.isAttacked; }, 30));
    hl::Handle<hl::SceneObject> second = play.launch(2);
    ASSERT_TRUE(second);
    Attack& alongside = *BattlePlay::fightOf(second.get());
    alongside.setEnabled(true);
    alongside.currentEnemy = boss.object().handle();
    ASSERT_TRUE(play.until([&] { return !first || BattlePlay::control(first.get()) == 3; }, 10));
    play.game().stepFrames(1);
    AttackEnemy& bossSide = *BattlePlay::fightOfEnemy(&boss.object());
    EXPECT_EQ(bossSide.currentAlly, second) << "it fights the ally still hitting it";
    EXPECT_TRUE(boss.isAttacked) << "and spawns nothing meanwhile";
    EXPECT_EQ(BattlePlay::control(&boss.object()), 2);
    EXPECT_TRUE(play.until([&] { return !second || BattlePlay::control(second.get()) == 3; }, 5))
        << "the second ally falls to it as well";
    play.game().stepFrames(1);
    EXPECT_FALSE(boss.isAttacked);
}
