// The bonus run as the player meets it between fight levels: tap to start, the runner stacks
// the eggs in its way, the door it runs through multiplies the take, and the results screen
// counts it into the balance.
#include <gtest/gtest.h>

#include "content/scene/LevelScene.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/IdleMoneyCollector.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"
#include "support/ShippedContent.h"
#include "template/MainPlatformManager.h"
#include "template/StackDoor.h"

using namespace hatchline;

namespace {

constexpr float kMoney = 100;

int stacked(hl::testing::GameDriver& game) {
    return static_cast<int>(
               game.world().find("Player")->getComponent<MainPlatformManager>()->platformList.size()) -
           1;
}

hl::SceneObject& successScreen(hl::testing::GameDriver& game) {
    return *game.world().findObjectOfType<UIManager>()->successPanel;
}

std::string label(hl::testing::GameDriver& game, const char* name) {
    hl::SceneObject* panel = &successScreen(game);
    return panel->findChild(name)
               ? panel->findChild(name)->getComponent<hl::Text>()->text
               : panel->findChild("Total")->findChild(name)->getComponent<hl::Text>()->text;
}

} // namespace

TEST(BonusRun, StacksEggsAndTheDoorMultipliesTheTakeIntoTheBalance) {
    auto data = std::make_shared<LevelData>(*content_test::shipped());
    data->bonus.length = 70;
    data->bonus.eggs = 12;
    data->bonus.obstacles = 0;
    const int index = static_cast<int>(data->levels.size() > 4 ? 5 : 0);
    ASSERT_EQ(buildOrder(*data).at(static_cast<size_t>(index)).kind, BuildEntry::Kind::Bonus);

    hl::testing::GameDriver game(gameBuildList(data), content_test::withMoney(kMoney));
    game.loadScene(index);
    game.stepFrames(2);
    const float startZ = game.world().find("PlayerRoot")->position().z;
    game.stepSeconds(1);
    EXPECT_EQ(game.world().find("PlayerRoot")->position().z, startZ) << "it waits for the start";

    game.tapObject("FullscreenButton/StartButton");
    // A drag to the right steers it off the middle; back again.
    game.drag({270, 300}, {330, 300}, 0.3f);
    EXPECT_GT(game.world().find("PlayerRoot")->position().x, 0.5f);
    game.drag({330, 300}, {270, 300}, 0.3f);
    int most = 0;
    while (!successScreen(game).activeSelf() && game.world().time().time < 30) {
        game.stepFrames(6);
        most = std::max(most, stacked(game));
    }
    ASSERT_TRUE(successScreen(game).activeSelf()) << "the doors end the run";
    EXPECT_GT(most, 0) << "eggs in its way join the stack";
    // The coins it ran over went to the bank before the doors; its label counts them.
    const auto* bank = game.world().findObjectOfType<IdleMoneyCollector>();
    EXPECT_GT(bank->currentMoneyCount, 0);
    EXPECT_EQ(bank->object().findChild("Canvas/TextMP")->getComponent<hl::Text>()->text,
              std::to_string(bank->currentMoneyCount) + "$ / " + std::to_string(data->bonus.bankNeeds) + "$");

    int multiplier = 0, passed = 0;
    for (const StackDoor* door : game.world().findObjectsOfType<StackDoor>())
        if (door->passed) {
            ++passed;
            multiplier = door->multiplier();
        }
    ASSERT_EQ(passed, 1);
    // Each egg pays one pickup, and the door that many times more.
    const auto* money = game.world().findObjectOfType<MoneyManager>();
    const int eggs = stacked(game);
    EXPECT_FLOAT_EQ(money->moneyCount, static_cast<float>(eggs * multiplier) * data->bonus.eggValue);

    // The results screen counts the take in: the total it ends on is the saved balance.
    game.stepSeconds(3);
    const float saved = game.store().getFloat(keys::Money, 0);
    EXPECT_FLOAT_EQ(saved, kMoney + 2 * money->moneyCount);
    EXPECT_EQ(label(game, children::TotalMoney), hl::floatText(saved) + "$");
}
