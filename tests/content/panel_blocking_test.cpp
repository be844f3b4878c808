// An open panel covers what lies beneath it: a press on it reaches neither the board, nor a slot
// sign, nor the launch point, and the buttons under a results screen cannot be pressed; the pause
// panel covers the bonus run as it does a fight.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "board/Grabber.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "meta/SeeCards.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "support/ShippedContent.h"
#include "template/Hints.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// True only for an object that exists and whose parents are all active as well.
bool shown(EconomyPlay& play, const char* name) {
    hl::SceneObject* o = play.world().find(name);
    return o && o->activeInHierarchy();
}

// A scene without the card component counts as closed.
bool cardsOpen(EconomyPlay& play) {
    auto* cards = play.world().findObjectOfType<SeeCards>();
    return cards && cards->isOpen;
}

/// Drawn this frame: some graphic of it is in the interface's frame and not faded out.
bool drawn(hl::World& world, const hl::SceneObject& object) {
    // Builds the interface's frame afresh on each call, so the answer follows the latest step. A
    // graphic counts if it belongs to the object or to something below it, and an alpha of 0.05 or
    // less is taken as faded out.
    for (const hl::Graphic* g : hl::buildUiFrame(world).graphics)
        if (g->isActiveAndEnabled() && g->color.a > 0.05f &&
            (&g->object() == &object || g->object().isChildOf(&object)))
            return true;
    return false;
}

// The position in the build order is also the scene index that loadScene takes. A list without a
// bonus run gives −1, which the test rejects before loading.
int bonusRunIndex(const LevelData& data) {
    const std::vector<BuildEntry> order = buildOrder(data);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].kind == BuildEntry::Kind::Bonus) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(PanelBlocking, ThePausePanelHidesTheBonusRunsHintAndTakesItsDrags) {
    auto data = content_test::shipped();
    const int index = bonusRunIndex(*data);
    ASSERT_GE(index, 0) << "the shipped list has a bonus run";
    hl::testing::GameDriver game(gameBuildList(data), content_test::withMoney(0));
    game.loadScene(index);
    game.stepFrames(2);
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.5);
    hl::SceneObject& hint = *game.world().find(hints::Swerve);
    hl::SceneObject& runner = *game.world().find("PlayerRoot");
    ASSERT_TRUE(drawn(game.world(), hint)) << "the steering hint is up as the run starts";

    game.tapObject("PauseButton");
    game.stepFrames(2);
    ASSERT_TRUE(game.world().find("PausePanel")->activeInHierarchy());
    EXPECT_FALSE(drawn(game.world(), hint)) << "nothing of the run's hint shows around the panel";
    // Taken after the pause has opened, so it is the place where the runner stands still; both
    // drags are measured against it.
    const float x = runner.position().x;
    game.drag({270, 300}, {420, 300}, 0.3f); // across the panel's card
    game.stepFrames(2);
    EXPECT_FLOAT_EQ(runner.position().x, x) << "a drag on the panel does not steer the runner";

    game.tapObject("PausePanel/Resume");
    game.stepFrames(2);
    EXPECT_TRUE(drawn(game.world(), hint)) << "the hint comes back with the play";
    // Repeats the earlier drag with the same points and duration. Without this, the unchanged
    // position under the panel could just as well mean that the drag never steers at all.
    game.drag({270, 300}, {420, 300}, 0.3f);
    EXPECT_GT(runner.position().x, x + 0.5f) << "the same drag steers once the panel is gone";
}

TEST(PanelBlocking, TheCardPanelTakesThePressesMeantForTheSlotSignsUnderIt) {
    EconomyPlay play({.money = 5000});
    play.start();
    play.toggleUpgradeScene();
    // The sign's place on the screen is noted while nothing covers it. Later presses go to this
    // bare point, so that whatever lies on top there receives them.
    const std::optional<hl::Vec2> sign = play.game().screenPointOf(EconomyPlay::signPath(1));
    ASSERT_TRUE(sign);
    play.game().tapObject(names::CardButton);
    play.game().stepFrames(2);
    ASSERT_TRUE(cardsOpen(play));

    play.game().tap(*sign);
    play.realSeconds(0.5);
    // A slot's key goes from 0 to 1 when it is opened, so both the key and the untouched money
    // show that the press did not get through.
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
    // Buys one egg before the panel opens, so that there is something to pick up; platform 2 stays
    // empty for the purchase attempt.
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
    // Read after the first egg has been paid for, so any later change could only come from the
    // presses on the panel.
    const float money = play.money();

    play.game().tap(*empty);
    // A single drag from the egg to the launch point tries both picking up and launching.
    // Afterwards the egg count, the marching list and the carried object must each be unchanged or
    // empty.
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
    // Read once the results screen has been up for a second, so that a payout for the level is not
    // mistaken for the meteor's price.
    const float money = play.money();
    for (const char* button : {names::CardButton, "MeteorButton"}) {
        // The buttons must still have a place on the screen; if they had none, the taps would
        // prove nothing about the screen covering them.
        const std::optional<hl::Vec2> at = play.game().screenPointOf(button);
        ASSERT_TRUE(at) << button;
        play.game().tap(*at);
        play.game().stepFrames(2);
    }
    EXPECT_FALSE(cardsOpen(play)) << "the card panel never opens over a results screen";
    EXPECT_FLOAT_EQ(play.money(), money) << "the meteor is not bought through it";
}
