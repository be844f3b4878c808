// Fights as a player sees them: a launched dino meets an enemy on the path, both stop and hit
// once a second, every hit of the dino pays money and floats a label, the loser falls and is
// cleared away 1.5 s later, and the winner walks on with the health it has left.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BattlePlay.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

/// Steps until the dino's fight has started (at most `seconds`).
bool untilFighting(BattlePlay& play, const hl::SceneObject* dino, double seconds = 10) {
    // The flag is read before each step, so a fight already under way returns without moving the
    // clock, and the caller resumes within about 0.02 s of contact. The tests below count their
    // hit times from there.
    for (double t = 0; t < seconds; t += 0.02) {
        if (BattlePlay::fightOf(dino)->cnt) return true;
        play.game().stepSeconds(0.02);
    }
    return false;
}

} // namespace

// Forty steps of 0.125 s cover five seconds, about five hits each way. With 1000 health against
// hits of 10, and an enemy that hits for 1, neither side falls and labels keep coming.
TEST(FightTest, LabelsOfHitsOnOneSpotStandSideBySideNotInAColumn) {
    BattleSetup setup;
    setup.enemyHealth = 1000;
    setup.enemyAttack = 1;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    ASSERT_TRUE(dino);
    play.enemyAt(1, play.launchDistance() + 25);
    ASSERT_TRUE(untilFighting(play, dino.get()));
    const hl::Camera* camera = hl::Camera::mainOf(play.world());
    ASSERT_NE(camera, nullptr);
    // The camera's right axis in world space. Projecting the gap between two labels on it leaves
    // only their sideways distance, so two labels apart merely in height or depth give about 0 and
    // fail.
    const hl::Vec3 across = camera->object().rotation() * hl::Vec3::right();
    int pairs = 0;
    for (int step = 0; step < 40; ++step) {
        play.game().stepSeconds(0.125);
        // Looked up again after every step, because labels come and go and these are plain
        // pointers.
        const std::vector<hl::SceneObject*> labels = play.world().findAllWithTag(tags::MoneyCnv);
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j, ++pairs) {
                const hl::Vec3 apart = labels[i]->position() - labels[j]->position();
                EXPECT_GT(std::abs(hl::dot(apart, across)), 1.f) << "labels stacked at step " << step;
            }
    }
    // Without this the test would pass even if no two labels were ever up together, since the
    // inner loop would compare nothing.
    EXPECT_GT(pairs, 0) << "hits a second apart overlap in time";
}

TEST(FightTest, EveryHitPaysAttackTimesTheMultiplierAndItsLabelShowsUpTo30PercentLess) {
    struct Case {
        float multiplier;
        float perHit;
        // Bounds of the whole number on the label. For 10 a hit, 30 percent less is 7; for 5 it is
        // 3.5, so 3 is accepted; for 1 the label has to read 1, never 0.
        int lowest, highest;
    };
    // A level-1 dino hits for 10.
    for (Case c : {Case{1.f, 10.f, 7, 10}, Case{0.5f, 5.f, 3, 5}, Case{0.1f, 1.f, 1, 1}}) {
        SCOPED_TRACE(c.multiplier);
        BattleSetup setup;
        setup.moneyPerAttack = c.multiplier;
        setup.enemyHealth = 1000; // a long exchange
        setup.enemyAttack = 1;
        BattlePlay play(setup);
        play.start();
        hl::Handle<hl::SceneObject> dino = play.launch();
        ASSERT_TRUE(dino);
        hl::SceneObject& enemy = play.enemyAt(1, play.launchDistance() + 25);
        ASSERT_TRUE(untilFighting(play, dino.get()));
        EXPECT_EQ(BattlePlay::control(dino.get()), 2);
        EXPECT_EQ(BattlePlay::control(&enemy), 2);

        const float before = play.money();
        // The half second also puts the later readings at 1.5, 2.5 and so on up to 6.5 s, midway
        // between hits, so a small timing error cannot shift a hit into the wrong reading.
        play.game().stepSeconds(0.5);
        EXPECT_FLOAT_EQ(play.money(), before) << "the first hit lands 1 s after contact";
        std::set<std::string> seen;
        for (int hit = 1; hit <= 6; ++hit) {
            play.game().stepSeconds(1);
            EXPECT_FLOAT_EQ(play.money(), before + c.perHit * static_cast<float>(hit)) << "hit " << hit;
            for (const std::string& text : BattlePlay::moneyLabels(play.world()))
                seen.insert(text);
        }
        // An empty set would let the loop below pass without checking a label.
        ASSERT_FALSE(seen.empty());
        for (const std::string& text : seen) {
            ASSERT_EQ(text[0], '$') << text;
            const int shown = std::stoi(text.substr(1));
            EXPECT_GE(shown, c.lowest) << text;
            EXPECT_LE(shown, c.highest) << text;
        }
        // The multiplier changes the pay and not the damage, so all three cases end at 940 of
        // 1000, a bar filled to 0.94.
        EXPECT_FLOAT_EQ(BattlePlay::fightOfEnemy(&enemy)->tempHealth, 1000 - 60) << "six hits of 10";
        hl::SceneObject* fill = enemy.findChild("HealthBar/ImageBg");
        EXPECT_NEAR(fill->getComponent<hl::Image>()->fillAmount, 0.94f, 1e-4f);
    }
}

TEST(FightTest, TheWinnerWalksOnAndStartsItsNextFightWithTheHealthItHasLeft) {
    BattleSetup setup;
    setup.enemyHealth = 30; // three hits of a level-1 dino
    setup.enemyAttack = 6;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    ASSERT_TRUE(dino);
    hl::Handle<hl::SceneObject> first = play.enemyAt(1, play.launchDistance() + 25).handle();
    ASSERT_TRUE(untilFighting(play, dino.get()));
    // Hits at 1, 2 and 3 s take the enemy's 30 health, so this looks about 0.2 s after its fall,
    // while the body is still there.
    play.game().stepSeconds(3.2);

    ASSERT_TRUE(first) << "a fallen enemy lies there for 1.5 s";
    EXPECT_EQ(BattlePlay::control(first.get()), 3);
    EXPECT_FALSE(first->findChild("HealthBar")->activeSelf());
    EXPECT_FALSE(play.grab().trueListEnem.size() > 0 && play.grab().trueListEnem[0] == first);
    EXPECT_EQ(BattlePlay::control(dino.get()), 1);
    EXPECT_FALSE(BattlePlay::walker(dino.get())->isPaused);
    const float left = BattlePlay::fightOf(dino.get())->tempHealth;
    // The enemy lands two or three hits of 6, depending on whether it still strikes in the
    // exchange that fells it; either is accepted, and the second fight is measured from the value
    // found.
    EXPECT_TRUE(left == 60 - 12 || left == 60 - 18) << left;
    // Now 4.7 s after contact, just past the 4.5 s at which the body goes; the handle then tests
    // false.
    play.game().stepSeconds(1.5);
    EXPECT_FALSE(first) << "destroyed 1.5 s after its fall";

    // Measured from where the dino stands now, as it has walked on since the first fight.
    play.enemyAt(1, play.path().closestDistanceAlongPath(dino->position()) + 12);
    ASSERT_TRUE(untilFighting(play, dino.get()));
    // One frame more lets the new fight begin before the health is read, so a reload at its start
    // would show.
    play.game().stepFrames(1);
    EXPECT_FLOAT_EQ(BattlePlay::fightOf(dino.get())->tempHealth, left) << "not reloaded for the second fight";
    play.game().stepSeconds(1.05);
    EXPECT_FLOAT_EQ(BattlePlay::fightOf(dino.get())->tempHealth, left - 6);
}

TEST(FightTest, AnAllyAndAnEnemyThatFallInTheSameExchangeAreBothClearedAway) {
    BattleSetup setup;
    setup.enemyHealth = 60; // six hits each way: a level-1 dino has 60 health and hits for 10
    setup.enemyAttack = 10;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    hl::Handle<hl::SceneObject> enemy = play.enemyAt(1, play.launchDistance() + 25).handle();
    ASSERT_TRUE(untilFighting(play, dino.get()));
    // The sixth exchange at 6 s brings both from 60 to 0, and 0.1 s later both bodies still exist
    // though neither is in the lists.
    play.game().stepSeconds(6.1);
    ASSERT_TRUE(dino);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(BattlePlay::control(dino.get()), 3);
    EXPECT_EQ(BattlePlay::control(enemy.get()), 3);
    EXPECT_TRUE(play.grab().trueListCh.empty());
    EXPECT_TRUE(play.grab().trueListEnem.empty());
    const hl::Vec3 fellAt = enemy->position();
    play.game().stepSeconds(0.5);
    ASSERT_TRUE(enemy);
    EXPECT_LT(hl::distance(enemy->position(), fellAt), 0.01f) << "a fallen enemy does not walk on";
    // 7.7 s after contact in all, past the 7.5 s at which both are removed.
    play.game().stepSeconds(1.1);
    EXPECT_FALSE(dino);
    EXPECT_FALSE(enemy);
}

TEST(FightTest, AnEnemyTheMeteorHurtBeforeTheFightKeepsThatDamage) {
    BattleSetup setup;
    setup.enemyHealth = 100;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    hl::SceneObject& enemy = play.enemyAt(1, play.launchDistance() + 25);
    // Frames pass before the damage is written, so that set-up in the enemy's first frames cannot
    // overwrite it.
    play.game().stepFrames(2);
    // What the meteor leaves on an enemy it hits.
    AttackEnemy& hurt = *BattlePlay::fightOfEnemy(&enemy);
    hurt.tempHealth = 15;
    hurt.isAttacked = true;
    ASSERT_TRUE(untilFighting(play, dino.get()));
    play.game().stepFrames(1);
    EXPECT_FLOAT_EQ(hurt.tempHealth, 15);
    // From 15 the hits leave 5 and then nothing. Had the fight reloaded the full 100, the enemy
    // would still stand with 80.
    play.game().stepSeconds(2.1);
    EXPECT_EQ(BattlePlay::control(&enemy), 3) << "two hits of 10 finish it";
}
