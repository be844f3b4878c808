// Towers as a player meets them: a tap opens a slot's offer, a tap on its price buys or raises
// the tower, and a bought tower shoots the enemies that walk into its range, paying for every
// hit and killing what it brings to nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BattlePlay.h"
#include "battle/TowerControl.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

// The price list is one shorter than the attack list, because the tests expect the first purchase
// to cost 100 whatever stands here: 150 then raises the tower to level 2 and 300 to level 3, with
// attacks of 12, 20 and 32.
TowerSpot ordinaryTower(std::vector<int> attack = {12, 20, 32}) {
    TowerSpot spot;
    spot.at = 9;
    spot.UPG_Prices = {150, 300};
    spot.UPG_AttackPowers = std::move(attack);
    spot.Radius = 12;
    spot.TowerAtacckerShootDelay = 0.2f;
    return spot;
}

// The single attack power makes this a tower of one level. The 250 should never be charged: the
// dragon test expects 100 to leave the balance and the offer to go with it.
TowerSpot dragonTower() {
    TowerSpot spot = ordinaryTower({40});
    spot.isEjderha = true;
    spot.side = -1;
    spot.UPG_Prices = {250};
    return spot;
}

// The default 1000 covers all three levels of an ordinary tower (100 + 150 + 300 = 550). The
// health of 100 is repeated as a literal in untilHit and in the expected healths, so they have to
// change together.
BattleSetup withTowers(std::vector<TowerSpot> towers, float money = 1000) {
    BattleSetup setup;
    setup.towers = std::move(towers);
    setup.money = money;
    setup.enemyHealth = 100;
    return setup;
}

struct TowerPlay {
    BattlePlay play;
    explicit TowerPlay(BattleSetup setup) : play(std::move(setup)) { play.start(); }

    // Splits at the first slash: "Tower1/Purchase/second" looks up "Tower1" in the world and
    // "Purchase/second" below it. Without a slash the whole path is the root's name. A missing
    // root gives null, which callers must check.
    hl::SceneObject* find(const std::string& path) {
        const size_t slash = path.find('/');
        hl::SceneObject* root = play.world().find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->findChild(path.substr(slash + 1)) : root;
    }
    // An object under a switched-off parent counts as hidden, and so does a path that finds
    // nothing.
    bool shown(const std::string& path) {
        hl::SceneObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    std::string price(int tower) {
        hl::SceneObject* label = find("Tower" + std::to_string(tower) + "/Purchase/second/Buy/Text");
        return label ? label->getComponent<hl::Text>()->text : "";
    }
    void open(int tower) { play.game().tapObject("Tower" + std::to_string(tower) + "/Purchase/first/Open"); }
    // The tap is sent whether or not the button accepts it, so callers must read the balance or
    // the levels to learn if a purchase took place.
    void buy(int tower) {
        play.game().tapObject("Tower" + std::to_string(tower) + "/Purchase/second/Buy");
        play.game().stepSeconds(0.1);
    }
    /// The level models shown under the tower's "interact".
    std::string levelsShown(int tower) {
        // The digits are joined, so an old model left on beside a new one gives "12" instead of
        // "2" and fails the comparison; no model at all gives an empty string.
        std::string shownLevels;
        for (int k = 1; k <= 3; ++k)
            if (shown("Tower" + std::to_string(tower) + "/interact/Level" + std::to_string(k)))
                shownLevels += std::to_string(k);
        return shownLevels;
    }
    size_t shotsInFlight() {
        size_t count = 0;
        // Returning true keeps the walk going through all active objects. A fireball stuck in an
        // enemy keeps its clone name, so it would be counted too while active.
        play.world().forEachActive([&](hl::SceneObject& o) {
            count += o.name == "TowerSpear(Clone)" || o.name == "TowerFireball(Clone)";
            return true;
        });
        return count;
    }
    float enemyHealth(hl::SceneObject& enemy) { return BattlePlay::fightOfEnemy(&enemy)->tempHealth; }
    /// Steps until the enemy has been hit (at most `seconds`).
    bool untilHit(hl::SceneObject& enemy, double seconds = 15) {
        play.game().stepFrames(1); // its health is loaded on its first frame
        // Health is checked before each short step, a tenth of the 0.2 s shoot delay, so the tests
        // can read it right after the first hit, such as 100 - 12 = 88.
        for (double t = 0; t < seconds; t += 0.02) {
            if (enemyHealth(enemy) < 100) return true;
            play.game().stepSeconds(0.02);
        }
        return false;
    }
};

} // namespace

TEST(TowerTest, AnOrdinaryTowerCosts100ThenItsTwoPricesAndItsOfferLeavesAtTheTop) {
    TowerPlay t(withTowers({ordinaryTower()}));
    EXPECT_FALSE(t.shown("Tower1/Purchase/second"));
    t.open(1);
    EXPECT_FALSE(t.shown("Tower1/Purchase/first"));
    EXPECT_EQ(t.price(1), "100") << "the offer shows what the first purchase charges";
    const float start = t.play.money();
    struct Step {
        float paid;
        // Each row holds what one tap takes, the level then shown and the next price. The last
        // price is empty because no offer remains to be read.
        std::string levels, price;
    } steps[] = {{100, "1", "150"}, {150, "2", "300"}, {300, "3", ""}};
    // Runs up to 100, 250 and 550, so every balance is compared with the one before the first
    // purchase.
    float spent = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.levels);
        t.buy(1);
        spent += step.paid;
        EXPECT_FLOAT_EQ(t.play.money(), start - spent);
        EXPECT_EQ(t.levelsShown(1), step.levels);
        EXPECT_TRUE(t.shown("Tower1/Foundation"));
        if (!step.price.empty()) {
            EXPECT_EQ(t.price(1), step.price);
        }
    }
    EXPECT_FALSE(t.shown("Tower1/Purchase"));

    // The top level shoots with its own attack power.
    hl::SceneObject& enemy = t.play.enemyAt(1, t.play.launchDistance() + 30);
    ASSERT_TRUE(t.untilHit(enemy));
    // 68 shows that the level's attack replaces the earlier ones; added together, 12 + 20 + 32
    // would leave 36.
    EXPECT_FLOAT_EQ(t.enemyHealth(enemy), 100 - 32);
}

TEST(TowerTest, ThePriceButtonStaysShutWhileTheBalanceIsBelowThePrice) {
    TowerPlay t(withTowers({ordinaryTower()}, 90));
    t.open(1);
    EXPECT_FALSE(t.find("Tower1/Purchase/second/Buy")->getComponent<hl::Button>()->interactable);
    // Taps the shut button anyway: the balance of 90 and the missing level model show that the tap
    // did nothing.
    t.buy(1);
    EXPECT_FLOAT_EQ(t.play.money(), 90);
    EXPECT_EQ(t.levelsShown(1), "");
}

TEST(TowerTest, EnemiesWalkingIntoRangeAreShotEachHitPaysAndAKilledEnemyIsNoLongerAimedAt) {
    TowerPlay t(withTowers({ordinaryTower()}));
    t.open(1);
    t.buy(1);
    const float afterPurchase = t.play.money();
    hl::SceneObject* head = t.find("Tower1/interact/Level1/Shooter/Head");
    t.play.game().stepSeconds(1);
    EXPECT_EQ(t.shotsInFlight(), 0u) << "no enemy in range";
    EXPECT_EQ(head->getComponent<hl::Animator>()->getInteger("Control"), 0);

    hl::SceneObject& enemy = t.play.enemyAt(1, t.play.launchDistance() + 30);
    // The enemy is destroyed later in this test, when the plain reference can no longer be used;
    // the handle then turns false.
    const hl::Handle<hl::SceneObject> handle = enemy.handle();
    ASSERT_TRUE(t.untilHit(enemy));
    EXPECT_FLOAT_EQ(t.enemyHealth(enemy), 88);
    EXPECT_TRUE(BattlePlay::moneyLabels(t.play.world()).contains("$12"));
    // The shooter turned to its target's bearing.
    const hl::Vec3 to = enemy.position() - head->parent()->position();
    // Both directions are flattened to the ground and normalised, so neither a height difference
    // nor the distance affects the comparison.
    EXPECT_NEAR(hl::Vec3(head->parent()->forward().x, 0, head->parent()->forward().z).normalized().x,
                hl::Vec3(to.x, 0, to.z).normalized().x, 0.1f);

    // At most 300 steps of 0.02 s, or 6 s, so a tower that stops shooting fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 300 && t.enemyHealth(enemy) > 0; ++i)
        t.play.game().stepSeconds(0.02);
    // Health need not stop at zero: nine hits of 12 make 108, which takes 100 down to -8.
    ASSERT_LE(t.enemyHealth(enemy), 0);
    EXPECT_EQ(enemy.tag, tags::Untagged);
    EXPECT_EQ(BattlePlay::control(&enemy), 3);
    EXPECT_TRUE(BattlePlay::walker(&enemy)->isPaused);
    EXPECT_TRUE(t.play.grab().trueListEnem.empty());
    // Long enough for shots already under way to land, yet short of the 1.5 s after which the
    // enemy is removed.
    t.play.game().stepSeconds(0.6);
    EXPECT_EQ(t.shotsInFlight(), 0u) << "nothing aims at a fallen enemy";
    t.play.game().stepSeconds(1.5);
    EXPECT_FALSE(handle) << "cleared away 1.5 s after its fall";
    // Every hit paid its attack power as pickups that were saved on landing: nine to kill, and
    // any shot still in flight at the fall lands too.
    const float earned = t.play.money() - afterPurchase;
    EXPECT_GE(earned, 108);
    // Nine hits earn 108 and a tenth, late one makes 120; either way the sum is a whole number of
    // hits.
    EXPECT_EQ(static_cast<int>(earned) % 12, 0);
}

TEST(TowerTest, ADragonTowerHasOneLevelAndItsFireballStaysStuckInTheEnemy) {
    TowerPlay t(withTowers({dragonTower()}));
    const float start = t.play.money();
    t.open(1);
    EXPECT_EQ(t.price(1), "100");
    t.buy(1);
    EXPECT_FLOAT_EQ(t.play.money(), start - 100);
    EXPECT_EQ(t.levelsShown(1), "1");
    // Nothing more to buy: its offer leaves instead of selling the same level again.
    EXPECT_FALSE(t.shown("Tower1/Purchase"));

    hl::SceneObject& enemy = t.play.enemyAt(1, t.play.launchDistance() + 30);
    ASSERT_TRUE(t.untilHit(enemy));
    EXPECT_FLOAT_EQ(t.enemyHealth(enemy), 60);
    hl::SceneObject* marker = enemy.findChild(children::WeaponHitRef);
    // Stops the test here if nothing is stuck, since the next line reads the first child.
    ASSERT_FALSE(marker->children().empty());
    EXPECT_EQ(marker->child(0)->name, "TowerFireball(Clone)");
}

TEST(TowerTest, TheUpgradeSceneShowsBoughtTowersOffersAndShutsTheOthers) {
    TowerPlay t(withTowers({ordinaryTower(), dragonTower()}));
    t.open(1);
    t.buy(1);
    // Closes the offer first, so that its return below can only come from the tap on the upgrade
    // button.
    t.play.game().tapObject("Tower1/Purchase/second/Close");
    EXPECT_FALSE(t.shown("Tower1/Purchase/second"));

    // Kept across both taps, so the same button is seen to shut when the upgrade scene opens and
    // to work again when it closes.
    hl::Button* otherFirst = t.find("Tower2/Purchase/first/Open")->getComponent<hl::Button>();
    t.play.game().tapObject(names::UpgradeSlots);
    EXPECT_TRUE(t.shown("Tower1/Purchase/second"));
    EXPECT_FALSE(otherFirst->interactable);
    t.play.game().tapObject(names::UpgradeSlots);
    EXPECT_FALSE(t.shown("Tower1/Purchase/second"));
    EXPECT_FALSE(t.shown("Tower1/Purchase/first")) << "a bought tower offers no purchase any more";
    EXPECT_TRUE(otherFirst->interactable);
}
