// The meteor as a player uses it: bought once on its button, it recharges while the level
// runs; a press arms it and a tap on the field drops it, taking 10 health from every enemy
// around the impact and felling those it brings to nothing.
#include <gtest/gtest.h>

#include "BattlePlay.h"
#include "battle/EnemyController.h"
#include "battle/Meteor.h"
#include "core/SceneNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

// A battle with a chosen balance and enemy health, plus the steps these tests repeat. The play
// member takes its whole setup at construction, so a lambda called on the spot fills the setup in
// first.
struct MeteorPlay {
    BattlePlay play;
    explicit MeteorPlay(float money = 1000, int enemyHealth = 25)
        : play([&] {
              BattleSetup setup;
              setup.money = money;
              setup.enemyHealth = enemyHealth;
              setup.enemySpeed = -0.01f; // they stand where the meteor falls
              return setup;
          }()) {}

    Meteor& meteor() { return *play.world().find("MeteorButton")->getComponent<Meteor>(); }
    // The button's first child, which covers it until the purchase. Its own first child carries
    // the price text.
    hl::SceneObject* overlay() { return play.world().find("MeteorButton")->child(0); }
    // Readiness is read from the button itself: it turns on when the recharge is full and off
    // again after a strike.
    bool ready() { return play.world().find("MeteorButton")->getComponent<hl::Button>()->interactable; }
    // Steps in slices of 0.05 s until the button can be pressed, and gives up after 2000 of them,
    // or 100 s. It reports nothing on giving up, so a test has to check ready() or the strike's
    // effect itself.
    void recharge() {
        for (int i = 0; i < 2000 && !ready(); ++i)
            play.game().stepSeconds(0.05);
    }
    /// Arms the strike and taps the field at `at`; steps past the fall.
    void strike(hl::Vec3 at) {
        // The meteor must be bought and recharged before this press, or the tap that follows has
        // no armed strike to drop.
        play.game().tapObject("MeteorButton");
        play.game().tapWorld(at);
        play.game().stepSeconds(0.8);
    }
    // Reads the health left in the fight, which strikes lower, not the starting value from the
    // setup.
    float health(hl::SceneObject& enemy) { return BattlePlay::fightOfEnemy(&enemy)->tempHealth; }
};

} // namespace

TEST(MeteorTest, TheButtonIsBoughtOnceForItsPriceAndStaysBought) {
    MeteorPlay m;
    ASSERT_TRUE(m.overlay()->activeSelf());
    EXPECT_EQ(m.overlay()->child(0)->getComponent<hl::Text>()->text, "$200");
    m.play.start();
    m.play.game().tapObject("MeteorButton"); // the overlay lies over the button
    m.play.game().stepFrames(1);
    EXPECT_FLOAT_EQ(m.play.money(), 800);
    EXPECT_FALSE(m.overlay()->activeSelf());
    EXPECT_EQ(m.play.game().store().getInt("isBought", 0), 1);
    EXPECT_FALSE(m.meteor().cnt) << "buying does not arm it";
}

TEST(MeteorTest, ABalanceBelowThePriceLeavesTheOverlayShut) {
    MeteorPlay m(150);
    m.play.start();
    EXPECT_FALSE(m.overlay()->getComponent<hl::Button>()->interactable);
    // The tap lands on the overlay, whose own button is off because 150 does not cover the price
    // of 200, so nothing is charged.
    m.play.game().tapObject("MeteorButton");
    EXPECT_FLOAT_EQ(m.play.money(), 150);
    EXPECT_TRUE(m.overlay()->activeSelf());
}

TEST(MeteorTest, ItRechargesOnlyWhileTheLevelRunsAndFillsOverItsCoolDown) {
    // The meteor is never bought in this test: the recharge runs behind the overlay all the same.
    MeteorPlay m;
    m.play.game().stepSeconds(3);
    EXPECT_FLOAT_EQ(m.meteor()._Time, 0) << "not before the start tap";
    m.play.start();
    // Read right after the start tap, because the 3 s stepped before it must not count towards the
    // cooldown.
    const double began = m.play.world().time().time;
    const float coolDown = m.meteor().coolDown;
    m.play.game().stepSeconds(coolDown / 2);
    EXPECT_NEAR(m.play.world().find("MeteorButton")->getComponent<hl::Image>()->fillAmount, 0.5f, 0.05f);
    // Stepping in slices can overshoot the moment of readiness by a little, which the 0.2 s
    // tolerance below allows for.
    m.recharge();
    EXPECT_TRUE(m.ready());
    EXPECT_NEAR(m.play.world().time().time - began, coolDown, 0.2);
}

TEST(MeteorTest, AStrikeTakes10FromEnemiesInItsRadiusAndFellsThoseItEmpties) {
    // With 25 health, strikes of 10 leave 15, then 5, and the third one fells the enemy.
    MeteorPlay m(1000, 25);
    m.play.start();
    m.play.game().tapObject("MeteorButton"); // buy
    const float at = m.play.launchDistance() + 20;
    hl::SceneObject& near = m.play.enemyAt(1, at);
    hl::SceneObject& far = m.play.enemyAt(1, at + 15);
    m.play.game().stepFrames(2);
    // The handle turns false once the object is destroyed, which the last check needs. The plain
    // reference must not be used after that point.
    const hl::Handle<hl::SceneObject> nearHandle = near.handle();

    for (float expected : {15.f, 5.f}) {
        m.recharge();
        m.strike(near.position());
        EXPECT_FLOAT_EQ(m.health(near), expected);
        EXPECT_FLOAT_EQ(m.health(far), 25) << "outside the radius";
        EXPECT_TRUE(BattlePlay::fightOfEnemy(&near)->isAttacked);
        EXPECT_FALSE(m.ready()) << "the recharge starts over";
    }
    // Taken before the felling strike, so that a reward for the fall would show as a difference.
    const float money = m.play.money();
    m.recharge();
    m.strike(near.position());
    EXPECT_EQ(BattlePlay::control(&near), 3);
    EXPECT_TRUE(BattlePlay::walker(&near)->isPaused);
    // The felled enemy leaves the list at once, so only the far one remains. Its object stays a
    // while longer and is gone after the 1.5 s below.
    EXPECT_EQ(m.play.grab().trueListEnem.size(), 1u);
    EXPECT_FLOAT_EQ(m.play.money(), money) << "the meteor pays nothing";
    m.play.game().stepSeconds(1.5);
    EXPECT_FALSE(nearHandle);
}

TEST(MeteorTest, ATapOnTheInterfaceKeepsTheStrikeArmed) {
    MeteorPlay m;
    m.play.start();
    // This first tap buys. Only the second one, after the recharge, arms the strike.
    m.play.game().tapObject("MeteorButton");
    m.recharge();
    hl::SceneObject& enemy = m.play.enemyAt(1, m.play.launchDistance() + 20);
    m.play.game().tapObject("MeteorButton");
    // A press on another button must not be spent as the tap on the field. The 0.8 s that follow
    // would be enough for a meteor to land, so unchanged health means none fell.
    m.play.game().tapObject(names::BuyDino);
    m.play.game().stepSeconds(0.8);
    EXPECT_TRUE(m.meteor().cnt);
    EXPECT_FLOAT_EQ(m.health(enemy), 25);
    m.play.game().tapWorld(enemy.position());
    m.play.game().stepSeconds(0.8);
    EXPECT_FALSE(m.meteor().cnt);
    EXPECT_FLOAT_EQ(m.health(enemy), 15);
}

TEST(MeteorTest, ItsHintsLeadFromThePurchaseThroughTheFirstStrikeOnce) {
    MeteorPlay m;
    // The named objects are looked up whether or not their hint shows. What is switched on and off
    // is the first child.
    auto hint = [&](const char* name) { return m.play.world().find(name)->child(0)->activeSelf(); };
    auto hints = [&] {
        return std::vector<bool>{hint(names::MetPanel1), hint(names::MetTut), hint(names::MetPanel2)};
    };
    using Shown = std::vector<bool>;
    m.play.start();
    EXPECT_EQ(hints(), (Shown{false, false, false}));
    m.play.game().tapObject("MeteorButton"); // buy
    m.play.game().stepFrames(1);
    EXPECT_EQ(hints(), (Shown{true, false, false})) << "tap the meteor";
    m.recharge();
    m.play.game().tapObject("MeteorButton");
    EXPECT_EQ(hints(), (Shown{false, true, true})) << "now tap the field";
    hl::SceneObject& enemy = m.play.enemyAt(1, m.play.launchDistance() + 20);
    m.play.game().tapWorld(enemy.position());
    m.play.game().stepSeconds(0.8);
    EXPECT_EQ(hints(), (Shown{false, false, false}));
    EXPECT_EQ(m.play.game().store().getInt("metTut", 0), 5) << "done for good";
}

TEST(MeteorTest, TheEnemyWaitingBehindOneItFellsWalksOnToTheBase) {
    // The felled enemy's rear marker goes without a leave call; the one queued behind it must
    // not stand there for good (a frozen fight: it greys the launch point and never arrives).
    BattleSetup setup;
    setup.enemyHealth = 10; // one strike
    BattlePlay play(setup);
    play.start();
    play.game().tapObject("MeteorButton"); // buy
    hl::Handle<hl::SceneObject> front = play.enemyAt(1, play.launchDistance() + 30).handle();
    BattlePlay::walker(front.get())->isPaused = true; // held, as by a fight further down
    // Enemies walk towards lower distances, so the one at 36 comes up behind the one held at 30.
    hl::SceneObject& behind = play.enemyAt(1, play.launchDistance() + 36);
    behind.getComponent<EnemyController>()->eHealth = 1000;
    ASSERT_TRUE(play.until([&] { return BattlePlay::walker(&behind)->isPaused; }, 5)) << "it queues up";
    EXPECT_EQ(BattlePlay::control(&behind), 0);

    auto& meteor = *play.world().find("MeteorButton")->getComponent<Meteor>();
    ASSERT_TRUE(play.until([&] { return meteor.object().getComponent<hl::Button>()->interactable; }, 20));
    play.game().tapObject("MeteorButton");
    play.game().tapWorld(front->position());
    // The front enemy may be destroyed between two checks, so an empty handle also counts as
    // fallen. It is tested first because there is no object left to ask for its state.
    ASSERT_TRUE(play.until([&] { return !front || BattlePlay::control(front.get()) == 3; }, 2));
    ASSERT_TRUE(play.until([&] { return !BattlePlay::walker(&behind)->isPaused; }, 0.5)) << "it walks on";
    EXPECT_EQ(BattlePlay::control(&behind), 1);
    const float health = play.base().tempHealth;
    EXPECT_TRUE(play.until([&] { return play.base().tempHealth < health; }, 20)) << "and reaches the base";
}
