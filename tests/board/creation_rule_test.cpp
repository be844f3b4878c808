// The strengthening of dinos created on the board: lost levels compound, then the boost.
#include <gtest/gtest.h>

#include <climits>

#include "board/CharacterManager.h"
#include "board/CreationRule.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "services/GameDesignManager.h"

using namespace hatchline;

// The lost levels are applied first, one after the other, and the boost then works on the raised
// values. Rounding happens after each step, so the order and the number of steps affect the
// result.
TEST(CreationRuleTest, LostLevelsCompoundThenTheBoostApplies) {
    struct Case {
        const char* name;
        int levelTekrar;
        bool boost;
        float percent;
        int attack, health;
        int expectedAttack, expectedHealth;
    };
    // A lost level adds 40 % of the current value, rounded. Attack 10 gains 4, then 5.6 rounded to
    // 6, which makes 20. A value of 1 would gain 0.4, which rounds to 0, so it stays at 1 however
    // many levels are lost. With one lost level and the boost, 10 becomes 14 and then gains 7.
    const Case cases[] = {
        {"two lost levels: 10 -> 14 -> 20 (5.6 rounds up)", 2, false, 50, 10, 100, 20, 196},
        {"boost 50 %: 2.5 rounds to even 2", 0, true, 50, 5, 5, 7, 7},
        {"boost 50 %: 3.5 rounds to even 4", 0, true, 50, 7, 7, 11, 11},
        {"nothing lost, no boost", 0, false, 50, 10, 100, 10, 100},
        {"a boost that is off adds nothing", 0, false, 25, 10, 100, 10, 100},
        {"lost level, then the boost on the raised values", 1, true, 50, 10, 100, 21, 210},
        {"decayed boost of a third of 50 %", 0, true, 50.f / 3, 7, 100, 8, 117},
        {"tiny values do not grow", 5, false, 50, 1, 1, 1, 1},
        {"a long losing streak stops at the int range", 1000, false, 50, 10, 100, INT_MAX, INT_MAX},
    };
    hl::World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule changes the dino in place, so each case needs a fresh one. Reusing it would
        // stack the growth of one case on the next.
        CharacterManager& dino = world.createObject("Dino").addComponent<CharacterManager>();
        dino._Attack = c.attack;
        dino._Health = c.health;
        ApplyCreationRule(dino, c.levelTekrar, c.boost, c.percent);
        EXPECT_EQ(dino._Attack, c.expectedAttack);
        EXPECT_EQ(dino._Health, c.expectedHealth);
    }
}

// One lost level turns 10 into 14 and 100 into 140. The decayed boost of 25 % then adds 3.5,
// rounded to 4, and 35, which gives 18 and 175.
TEST(CreationRuleTest, ReadsTheSavedLostLevelsAndTheSceneBoostAfterItsDecay) {
    hl::World world;
    world.console().setEcho(false);
    // Both values are saved before the scene is loaded, because the settings object takes up the
    // boost and its decay at the start of the level.
    SavedPrefs::setInt(keys::LevelTekrar, 1);
    SavedPrefs::setInt(keys::RewardBoost, 2); // decays to 25 % on this level start
    world.setBuildList(
        {[](hl::World& w) { w.createObject(names::GameDesignManager).addComponent<GameDesignManager>(); }});
    world.loadSceneNow(0);
    world.frame(1 / 60.f);
    hl::Handle<GameDesignManager> design(
        world.find(names::GameDesignManager)->getComponent<GameDesignManager>());

    struct Case {
        const char* name;
        hl::Handle<GameDesignManager> design;
        int expectedAttack, expectedHealth;
    };
    const Case cases[] = {
        {"with the scene's settings: 10 -> 14 -> 18 (3.5 rounds to 4)", design, 18, 175},
        {"without settings the boost is skipped", {}, 14, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterManager& dino = world.createObject("Dino").addComponent<CharacterManager>();
        dino._Attack = 10;
        dino._Health = 100;
        // This overload is given no count of lost levels and reads the saved one. That is why the
        // case with an empty handle still reaches 14 and 140: the handle supplies the boost alone.
        ApplyCreationRule(dino, c.design);
        EXPECT_EQ(dino._Attack, c.expectedAttack);
        EXPECT_EQ(dino._Health, c.expectedHealth);
    }
}
