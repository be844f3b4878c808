// The lane order on the march path: a unit that walks into the one in front waits behind it,
// standing, and walks on when the one in front moves away or falls.
#include <gtest/gtest.h>

#include "BattlePlay.h"
#include "battle/SiraControl.h"
#include "board/StartingPoint.h"

#include <functional>

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

bool until(BattlePlay& play, const std::function<bool()>& done, double seconds = 15) {
    for (double t = 0; t < seconds; t += 0.02) {
        if (done()) return true;
        play.game().stepSeconds(0.02);
    }
    return done();
}

struct Queue {
    BattlePlay play;
    hl::Handle<hl::SceneObject> front, behind, enemy;

    /// A first dino held up in a long fight far up the path, and a second one sent after it.
    explicit Queue(BattleSetup setup) : play(setup) {
        play.start();
        enemy = play.enemyAt(1, play.launchDistance() + 55).handle();
        front = play.launch(1);
        EXPECT_TRUE(until(play, [&] { return BattlePlay::fightOf(front.get())->cnt; }));
        EXPECT_TRUE(until(play, [&] {
            return play.world().findWithTag("StartPoint")->getComponent<StartingPoint>()->isAvailable;
        }));
        behind = play.launch(2);
        EXPECT_TRUE(until(play, [&] { return BattlePlay::walker(behind.get())->isPaused; }));
    }
};

} // namespace

TEST(LaneTest, AnAllyWaitsStandingBehindTheAllyInFrontAndWalksOnWhenItMoves) {
    BattleSetup setup;
    setup.enemyHealth = 100000;
    setup.enemyAttack = 1;
    Queue q(setup);
    ASSERT_TRUE(q.behind);
    EXPECT_EQ(BattlePlay::control(q.behind.get()), 0) << "stands and waits";
    EXPECT_LT(hl::distance(q.behind->position(), q.front->position()), 3.f);
    EXPECT_EQ(q.front->child(5)->getComponent<SiraControl>()->ArkaCh, q.behind)
        << "the front one knows who waits";

    // A tower shot (or anything else) finishes the enemy: the front dino walks on, and so does the one
    // behind.
    BattlePlay::fightOfEnemy(q.enemy.get())->tempHealth = 0;
    ASSERT_TRUE(until(
        q.play, [&] { return !BattlePlay::walker(q.behind.get())->isPaused; }, 3));
    EXPECT_EQ(BattlePlay::control(q.behind.get()), 1);
    q.play.game().stepSeconds(0.5);
    EXPECT_FALSE(BattlePlay::walker(q.front.get())->isPaused);
}

TEST(LaneTest, TheAllyWaitingBehindAFallenAllyWalksOnAtOnce) {
    BattleSetup setup;
    setup.enemyHealth = 100000;
    setup.enemyAttack = 12; // a level-1 dino (60 health) lasts five hits
    Queue q(setup);
    ASSERT_TRUE(q.behind);
    ASSERT_TRUE(until(q.play, [&] { return BattlePlay::fightOf(q.front.get())->tempHealth <= 0; }));
    q.play.game().stepFrames(1);
    EXPECT_EQ(BattlePlay::control(q.front.get()), 3);
    EXPECT_FALSE(BattlePlay::walker(q.behind.get())->isPaused);
    EXPECT_EQ(BattlePlay::control(q.behind.get()), 1);
    EXPECT_EQ(BattlePlay::control(q.enemy.get()), 1) << "the enemy walks on towards the next dino";
    ASSERT_TRUE(until(
        q.play, [&] { return BattlePlay::fightOfEnemy(q.enemy.get())->currentAlly == q.behind; }, 3));
}

TEST(LaneTest, AnEnemyWaitsBehindTheEnemyInFrontAndWalksOnWhenThatOneFalls) {
    BattleSetup setup;
    setup.enemyHealth = 30;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch(1);
    hl::Handle<hl::SceneObject> first = play.enemyAt(1, play.launchDistance() + 30).handle();
    hl::Handle<hl::SceneObject> second = play.enemyAt(1, play.launchDistance() + 34).handle();
    ASSERT_TRUE(until(play, [&] { return BattlePlay::fightOf(dino.get())->cnt; }));
    ASSERT_TRUE(until(
        play, [&] { return BattlePlay::walker(second.get())->isPaused; }, 3));
    EXPECT_EQ(BattlePlay::control(second.get()), 0);
    EXPECT_EQ(BattlePlay::control(first.get()), 2);

    ASSERT_TRUE(until(
        play, [&] { return BattlePlay::control(first.get()) == 3; }, 5));
    play.game().stepFrames(1);
    EXPECT_FALSE(BattlePlay::walker(second.get())->isPaused);
    EXPECT_EQ(BattlePlay::control(second.get()), 1);
    ASSERT_TRUE(until(
        play, [&] { return BattlePlay::fightOf(dino.get())->currentEnemy == second; }, 3))
        << "the dino meets the next enemy";
}

TEST(LaneTest, AnAllyAndAnEnemyThatMeetBackToFrontFightInsteadOfWaitingOnEachOther) {
    // An enemy that steps onto the path right where a dino walks (a spawn beside it, a unit
    // stepping past a trigger at speed): the dino's front rests on the enemy's rear marker and
    // the enemy's front on the dino, so each would wait on the other for good.
    BattleSetup setup;
    setup.enemyHealth = 30;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch(1);
    PathFollower* walker = BattlePlay::walker(dino.get());
    const float at = play.launchDistance() + 20;
    ASSERT_TRUE(until(play, [&] { return play.path().closestDistanceAlongPath(dino->position()) >= at; }));
    // Held, then the enemy placed a tenth of a unit on: the dino's front reaches the enemy's
    // rear marker but no part of it that starts a fight, and the enemy's front reaches the
    // dino's body.
    walker->isPaused = true;
    const float here = play.path().closestDistanceAlongPath(dino->position());
    hl::Handle<hl::SceneObject> enemy = play.enemyAt(1, here + 0.1f).handle();
    ASSERT_TRUE(until(
        play, [&] { return BattlePlay::fightOf(dino.get())->currentEnemy == enemy; }, 3))
        << "they fight";
    EXPECT_TRUE(until(
        play, [&] { return !enemy || BattlePlay::fightOfEnemy(enemy.get())->tempHealth < 30; }, 3));
    ASSERT_TRUE(until(
        play, [&] { return !enemy || BattlePlay::control(enemy.get()) == 3; }, 10));
    play.game().stepSeconds(0.1);
    EXPECT_FALSE(walker->isPaused) << "the dino walks on";
}

TEST(LaneTest, EnemiesThatStepOntoThePathOverlappingWaitInLineRatherThanFightEachOther) {
    // Two enemies a unit apart: the one behind has its front on the other's body. Enemies
    // have nothing to fight each other with, so such a fight would hold both for good.
    BattleSetup setup;
    setup.enemyHealth = 30;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    const float at = play.launchDistance() + 30;
    hl::Handle<hl::SceneObject> first = play.enemyAt(1, at).handle();
    hl::Handle<hl::SceneObject> second = play.enemyAt(1, at + 1).handle();
    play.game().stepSeconds(0.5);
    EXPECT_FALSE(BattlePlay::fightOfEnemy(first.get())->currentAlly);
    EXPECT_NE(BattlePlay::control(second.get()), 2) << "no fight";
    const float health = play.base().tempHealth;
    ASSERT_TRUE(until(
        play, [&] { return !first && !second; }, 30))
        << "both walk on into the base";
    EXPECT_FLOAT_EQ(play.base().tempHealth, health - 2 * setup.enemyBaseDamage);
}
