// The base at the foot of the path: enemies that walk into it are gone at once and take its
// health, the nest shows the damage once, and when the health reaches 0 the level is lost.
#include <gtest/gtest.h>

#include <climits>

#include <functional>

#include "BattlePlay.h"
#include "core/Keys.h"
#include "flow/UIManager.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

// Stage 0 is the one showing before the first hit, and stage 1 takes its place after it.
hl::SceneObject& nestStage(BattlePlay& play, int index) {
    return *play.world().find("EggNest")->findChild("EggStages")->child(index);
}

} // namespace

// Two enemies of damage 30 against a health of 100 leave 70 and then 40, and the checks follow
// those two steps.
TEST(BaseTest, AnEnemyThatReachesTheBaseIsGoneAtOnceAndTheNextEnemyWalksOn) {
    BattleSetup setup;
    setup.baseHealth = 100;
    setup.enemyBaseDamage = 30;
    BattlePlay play(setup);
    play.start();
    // The gap between 8 and 20 leaves the second enemy still on the path when the first arrives;
    // the smaller distance is nearer the base.
    hl::Handle<hl::SceneObject> first = play.enemyAt(1, 8).handle();
    hl::Handle<hl::SceneObject> second = play.enemyAt(1, 20).handle();
    play.game().stepFrames(2);
    // Without this pause the later check that the second enemy walks would hold even if the base
    // did nothing.
    BattlePlay::walker(second.get())->isPaused = true; // as if it waited behind another
    EXPECT_TRUE(nestStage(play, 0).activeSelf());

    ASSERT_TRUE(play.until([&] { return play.base().tempHealth < 100; }));
    EXPECT_FLOAT_EQ(play.base().tempHealth, 70);
    play.game().stepFrames(1);
    EXPECT_FALSE(first) << "destroyed at once";
    ASSERT_EQ(play.grab().trueListEnem.size(), 1u);
    EXPECT_EQ(play.grab().trueListEnem[0], second);
    EXPECT_FALSE(BattlePlay::walker(second.get())->isPaused) << "the next listed enemy is sent walking";
    hl::SceneObject* bar = play.world().find("OurHealth")->findChild("ImageBg");
    // The bar shows the share of health left: 70 / 100 = 0.7.
    EXPECT_NEAR(bar->getComponent<hl::Image>()->fillAmount, 0.7f, 1e-5f);

    EXPECT_FALSE(nestStage(play, 0).activeSelf()) << "the nest shows the damage";
    EXPECT_TRUE(nestStage(play, 1).activeSelf());
    EXPECT_FALSE(play.world().find("EggNest")->findChild("EggGlow")->activeSelf());
    // The egg cracks by the health left: 70 % breaks no stage yet; 40 % breaks stage 1.
    hl::SceneObject* stages = play.base().object().parent()->child(2)->child(4)->child(1);
    // Taken before the second hit, because a broken stage is recognised by having fewer children
    // than it had.
    const int piecesBefore = stages->child(1)->childCount();
    // The first hit left exactly 70, so this waits for the second one.
    ASSERT_TRUE(play.until([&] { return play.base().tempHealth < 70; }));
    EXPECT_FLOAT_EQ(play.base().tempHealth, 40);
    play.game().stepSeconds(3.2);
    EXPECT_LT(stages->child(1)->childCount(), piecesBefore) << "the band the health fell into broke away";
}

TEST(BaseTest, ALosingStreakAtTheTopOfTheIntRangeStaysThere) {
    BattleSetup setup;
    setup.baseHealth = 10;
    setup.enemyBaseDamage = 10;
    BattlePlay play(setup);
    // One more loss would push the stored count past INT_MAX, and signed overflow is undefined in
    // C++. A single enemy of damage 10 is enough to lose the level here.
    play.game().store().setInt(keys::LevelTekrar, INT_MAX);
    play.start();
    play.enemyAt(1, 5);
    ASSERT_TRUE(play.until([&] { return play.base().tempHealth <= 0; }));
    play.game().stepFrames(1);
    EXPECT_EQ(play.game().store().getInt(keys::LevelTekrar, 0), INT_MAX);
    const std::vector<std::string> errors = play.game().logLines(hl::LogLevel::Error);
    // The message is evaluated only when the check fails, so errors[0] is not read from an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

// Two hits of 10 take 20 to exactly 0, which tells a test for "0 or less" from one for "below 0".
// The streak starts at 2 so that a raise to 3 differs from a reset.
TEST(BaseTest, TheBaseFallsAtExactlyZeroAndTheLevelFailsOneAndAHalfSecondsLater) {
    BattleSetup setup;
    setup.baseHealth = 20;
    setup.enemyBaseDamage = 10;
    BattlePlay play(setup);
    play.game().store().setInt(keys::LevelTekrar, 2);
    int failures = 0;
    const uint64_t heard = UIManager::OnFail().add([&] { ++failures; });
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch();
    // Behind the dino, which walks away up the path.
    play.enemyAt(1, 5);
    play.enemyAt(1, 9);
    // Far enough up the path to be still walking when the base falls, so there is an enemy left to
    // see stopped.
    hl::Handle<hl::SceneObject> third = play.enemyAt(1, 60).handle();
    ASSERT_TRUE(play.until([&] { return play.base().tempHealth <= 0; }));
    EXPECT_FLOAT_EQ(play.base().tempHealth, 0);
    play.game().stepFrames(1);
    EXPECT_TRUE(play.base().cnt);
    EXPECT_FALSE(play.grab().isGameActive);
    EXPECT_EQ(play.game().store().getInt(keys::LevelTekrar, 0), 3);
    EXPECT_TRUE(play.base().object().parent()->child(2)->child(3)->activeSelf()) << "the ruin shows";
    ASSERT_TRUE(third);
    EXPECT_FALSE(BattlePlay::walker(third.get())->enabled()) << "nothing on the path moves";
    // The launch may have given an empty handle, or the dino may be gone by now, so it is checked
    // only if it is there.
    if (dino) {
        EXPECT_FALSE(BattlePlay::walker(dino.get())->enabled());
    }
    // Compared again after the wait, to show that the enemy really stays put and not just that its
    // walker is off.
    const hl::Vec3 standing = third->position();

    // The two steps bracket the delay: nothing after 1.4 s, one failure after 1.4 + 0.15 = 1.55 s.
    play.game().stepSeconds(1.4);
    EXPECT_EQ(failures, 0);
    play.game().stepSeconds(0.15);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(play.game().store().getInt(keys::LevelTekrar, 0), 3) << "raised once";
    EXPECT_LT(hl::distance(third->position(), standing), 1e-4f);
    // The listener holds a reference to the local failures, so it must not stay registered once
    // the test returns.
    UIManager::OnFail().remove(heard);
}
