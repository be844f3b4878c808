// An open panel covers what lies beneath it: a press on it reaches neither the board, nor a slot
// sign, nor the launch point, and the buttons under a results screen cannot be pressed.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "meta/SeeCards.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

bool shown(EconomyPlay& play, const char* name) {
    hl::SceneObject* o = play.world().find(name);
    return o && o->activeInHierarchy();
}

bool cardsOpen(EconomyPlay& play) {
    auto* cards = play.world().findObjectOfType<SeeCards>();
    return cards && cards->isOpen;
}

} // namespace

TEST(PanelBlocking, TheCardPanelTakesThePressesMeantForTheSlotSignsUnderIt) {
    EconomyPlay play({.money = 5000});
    play.start();
    play.toggleUpgradeScene();
    const std::optional<hl::Vec2> sign = play.game().screenPointOf(EconomyPlay::signPath(1));
    ASSERT_TRUE(sign);
    play.game().tapObject(names::CardButton);
    play.game().stepFrames(2);
    ASSERT_TRUE(cardsOpen(play));

    play.game().tap(*sign);
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(1), 0) << "the slot under the panel stays locked";
    EXPECT_FLOAT_EQ(play.money(), 5000);

    // The same press with the panel closed opens it: the sign was live all along.
    play.game().tapObject(std::string(names::CardPanel) + "/View/Close");
    play.realSeconds(1);
    ASSERT_FALSE(cardsOpen(play));
    play.game().tap(*sign);
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(1), 1);
}

TEST(PanelBlocking, WhileTheCardPanelIsOpenNoEggIsBoughtPickedUpOrLaunched) {
    EconomyPlay play({.money = 5000});
    play.start();
    play.game().tapObject(EconomyPlay::platformPath(1));
    play.game().stepFrames(2);
    ASSERT_EQ(play.world().findAllWithTag(tags::drag).size(), 1u);
    const std::optional<hl::Vec2> egg = play.game().screenPointOf(EconomyPlay::platformPath(1));
    const std::optional<hl::Vec2> empty = play.game().screenPointOf(EconomyPlay::platformPath(2));
    const std::optional<hl::Vec2> launch = play.game().screenPointOf("StartPoint");
    ASSERT_TRUE(egg && empty && launch);
    play.game().tapObject(names::CardButton);
    play.game().stepFrames(2);
    ASSERT_TRUE(cardsOpen(play));
    const float money = play.money();

    play.game().tap(*empty);
    play.game().drag(*egg, *launch, 0.4f);
    play.game().stepFrames(3);
    EXPECT_EQ(play.world().findAllWithTag(tags::drag).size(), 1u) << "no egg bought on the empty platform";
    EXPECT_FLOAT_EQ(play.money(), money);
    EXPECT_TRUE(play.grab().trueListCh.empty()) << "nothing launched";
    EXPECT_EQ(play.grab().selectedObject, nullptr) << "nothing carried";
}

TEST(PanelBlocking, AResultsScreenCoversTheCardAndMeteorButtons) {
    EconomyPlay play({.money = 5000});
    play.start();
    play.world().findWithTag(tags::Canvas)->getComponent<UIManager>()->SuccesGame();
    play.realSeconds(1);
    ASSERT_TRUE(shown(play, children::FullscreenSuccess));
    const float money = play.money();
    for (const char* button : {names::CardButton, "MeteorButton"}) {
        const std::optional<hl::Vec2> at = play.game().screenPointOf(button);
        ASSERT_TRUE(at) << button;
        play.game().tap(*at);
        play.game().stepFrames(2);
    }
    EXPECT_FALSE(cardsOpen(play)) << "the card panel never opens over a results screen";
    EXPECT_FLOAT_EQ(play.money(), money) << "the meteor is not bought through it";
}
