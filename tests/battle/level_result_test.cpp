// The end of a level as the player meets it: whichever of the last boss and the base falls
// first settles the level, and the results screen's total is the balance after the payout.
#include <gtest/gtest.h>

#include <string>

#include "BattlePlay.h"
#include "battle/Base.h"
#include "board/Grabber.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

hl::SceneObject* named(hl::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (hl::SceneObject* child : parent->children()) {
        if (child->name == name) return child;
        if (hl::SceneObject* found = named(child, name)) return found;
    }
    return nullptr;
}

std::string label(BattlePlay& play, const std::string& screen, const std::string& name) {
    hl::SceneObject* object = named(play.world().findWithTag(tags::Canvas)->findChild(screen), name);
    hl::Text* text = object ? object->getComponent<hl::Text>() : nullptr;
    return text ? text->text : "<no " + name + " on " + screen + ">";
}

bool shown(BattlePlay& play, const char* screen) {
    hl::SceneObject* object = play.world().findWithTag(tags::Canvas)->findChild(screen);
    return object && object->activeInHierarchy();
}

} // namespace

TEST(LevelResult, TheFirstFallSettlesTheLevelAndTheOtherCannotFollow) {
    for (bool bossFirst : {true, false}) {
        SCOPED_TRACE(bossFirst ? "the last boss falls, then the base" : "the base falls, then the last boss");
        BattleSetup setup;
        setup.boss = {20, 1, 1, 10000, 0}; // two hits of a level-1 dino, and no enemies
        BattlePlay play(setup);
        play.game().store().setInt(keys::LevelTekrar, 2);
        int wins = 0, losses = 0;
        const uint64_t won = UIManager::OnSuccess().add([&] { ++wins; });
        const uint64_t lost = UIManager::OnFail().add([&] { ++losses; });
        play.start();
        // The other fall comes a second later, while the first one's screen is still on its way.
        if (bossFirst) {
            play.launch(1);
            ASSERT_TRUE(play.until([&] { return play.boss().cnt; }));
            play.game().stepSeconds(1);
            play.base().tempHealth = 0; // an enemy already on its way wears the base down
        } else {
            play.base().tempHealth = 0;
            play.game().stepSeconds(0.5);
            play.grab().SuccDeelay(); // a tower's shot fells the last boss
        }
        play.game().stepSeconds(1.2);
        const char* screen = bossFirst ? "FullscreenSuccess" : "FullscreenFail";
        ASSERT_TRUE(shown(play, screen));
        const float paid = play.money();
        play.game().stepSeconds(4);

        EXPECT_EQ(wins, bossFirst ? 1 : 0);
        EXPECT_EQ(losses, bossFirst ? 0 : 1);
        EXPECT_FALSE(shown(play, bossFirst ? "FullscreenFail" : "FullscreenSuccess"));
        EXPECT_EQ(play.money(), paid) << "one payout";
        EXPECT_EQ(play.game().store().getInt(keys::LevelTekrar, -1), bossFirst ? 0 : 3);
        EXPECT_EQ(label(play, screen, bossFirst ? "TotalMoney" : "TotalMoney (1)"),
                  hl::floatText(paid) + "$");
        UIManager::OnSuccess().remove(won);
        UIManager::OnFail().remove(lost);
    }
}

TEST(LevelResult, ANewStagesBossWaitsItsSpawnTimeBeforeItsFirstEnemy) {
    BattleSetup setup;
    setup.stages = 2;
    setup.boss = {20, 1, 1, 30, 0}; // a frail boss whose first check comes 30 s into its stage
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> dino = play.launch(1);
    ASSERT_TRUE(play.until([&] { return play.stages().stageCount == 2; }));
    const double stageBegan = play.world().time().time;
    if (dino) play.world().destroy(*dino); // leaves the new boss standing
    ASSERT_TRUE(play.until([&] { return !play.grab().trueListEnem.empty(); }, 40));
    EXPECT_NEAR(play.world().time().time - stageBegan, 30, 0.1);
}
