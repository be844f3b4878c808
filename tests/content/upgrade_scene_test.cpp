// The upgrade scene as the player switches to it and back: the game stands still, the eggs
// are put away and come back to their platforms, the platforms take upgrade taps, and the
// guide's last steps hold or finish it.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "board/Platformss.h"
#include "core/Keys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// Reads the label from the button's first child. Its text changes with the scene: "UpgradeSlots"
// during play and "EggBuy" while upgrading, so the tests can tell which state the button shows.
std::string buttonLabel(EconomyPlay& play) {
    return play.world().find(names::UpgradeSlots)->child(0)->getComponent<hl::Text>()->text;
}

} // namespace

// Follows one egg and two platforms through a full round trip. Platform 2 holds the egg that must
// vanish and return. Platform 1 stays empty, so the same tap on it can show an upgrade in one
// state and a sale in the other.
TEST(UpgradeMode, TheGameStandsStillWhileUpgradingAndEggsReturnToTheirPlatforms) {
    EconomyPlay play({.money = 1000});
    play.start();
    EXPECT_EQ(buttonLabel(play), "UpgradeSlots");
    play.game().tapObject(EconomyPlay::platformPath(2));
    play.game().stepFrames(1);
    // The egg is kept by pointer because it is inspected while put away and again after the
    // return. If the tap had sold nothing, at(0) would throw here and end the test.
    hl::SceneObject* egg = play.world().findAllWithTag(tags::drag).at(0);

    play.toggleUpgradeScene();
    EXPECT_TRUE(play.upgrade().onUpgScene);
    EXPECT_EQ(buttonLabel(play), "EggBuy");
    EXPECT_EQ(play.world().time().timeScale, 0);
    // Exact equality is right for this clock: at a time scale of 0 a frame adds nothing, so even a
    // tiny step would show that game time leaks through.
    const double frozen = play.world().time().time;
    play.realSeconds(1);
    EXPECT_EQ(play.world().time().time, frozen);
    EXPECT_FALSE(egg->activeSelf()) << "eggs are put away";
    EXPECT_TRUE(play.world().findWithTag(tags::Board)->findChild(children::UpgradePanelOpen)->activeSelf());

    // A platform tap now upgrades instead of selling an egg.
    const float before = play.money();
    // Platform 1 has no saved level yet, so it counts as level 0. The tap must save level 1 and
    // charge prices[0], the price indexed by the level being left.
    play.game().tapObject(EconomyPlay::platformPath(1));
    EXPECT_EQ(play.game().store().getInt(keys::PlatformUpgradeKey(1), 0), 1);
    EXPECT_FLOAT_EQ(play.money(), before - static_cast<float>(play.data().design.prices[0]));
    // An empty platform proves the tap was not also taken as an egg purchase, which the money
    // check alone would not explain.
    EXPECT_TRUE(play.holder(1).child(0)->getComponent<Platformss>()->isEmpty);

    play.toggleUpgradeScene();
    EXPECT_FALSE(play.upgrade().onUpgScene);
    EXPECT_EQ(buttonLabel(play), "UpgradeSlots");
    EXPECT_EQ(play.world().time().timeScale, 1);
    EXPECT_TRUE(egg->activeSelf());
    // The position is compared with platform 2's own egg spot, not with a remembered position, and
    // within a small tolerance because these are floats.
    EXPECT_LT(hl::distance(egg->position(), play.holder(2).findChild(children::Dinosaurs)->position()),
              1e-4f);
    EXPECT_FALSE(play.world().findWithTag(tags::Board)->findChild(children::UpgradePanelOpen)->activeSelf());
    const int platformLayer = play.world().layers().nameToLayer(layers::Platform);
    // Leaving must undo the change on each listed platform, not just the one tapped: the layer
    // goes back to Platform and the price label is hidden.
    for (const auto& listed : play.buy()._Platforms) {
        EXPECT_EQ(listed->layer(), platformLayer);
        EXPECT_FALSE(listed->findChild(children::UpgradeSlotPrice)->child(0)->activeSelf());
    }
    // The same tap as during upgrading, on the same platform. It now fills the platform, which
    // shows that the restored layer really leads taps back to selling.
    play.game().tapObject(EconomyPlay::platformPath(1));
    EXPECT_FALSE(play.holder(1).child(0)->getComponent<Platformss>()->isEmpty) << "sells eggs again";
}

TEST(UpgradeMode, APlatformAtItsLastPricedLevelShowsNoUpgradePrice) {
    EconomyPlay play({.money = 1000});
    // Prices are indexed by the current level, so a level equal to the size of the list has no
    // price left. With 8 prices, level 7 pays prices[7] to reach level 8, and level 8 has nothing
    // to show.
    const int last = static_cast<int>(play.data().design.prices.size());
    // The level is saved before the scene is loaded again, so the platform starts out with it
    // instead of being upgraded eight times by taps.
    play.game().store().setInt(keys::PlatformUpgradeKey(2), last);
    play.game().loadScene(2); // the level again, with platform 2 at its highest level
    play.game().stepFrames(2);
    // The reload brings a fresh guide counter, so it is set past the guide here. 10 is also the
    // value that the next test sees saved once the guide is finished.
    play.grab().tutCount = 10;
    play.start();
    play.toggleUpgradeScene();
    // Platform 1 is still at level 0 and must show its price. Without this check, prices that
    // failed to appear at all would pass for a correct result on platform 2.
    EXPECT_TRUE(play.holder(1).child(0)->findChild(children::UpgradeSlotPrice)->child(0)->activeSelf());
    EXPECT_FALSE(play.holder(2).child(0)->findChild(children::UpgradeSlotPrice)->child(0)->activeSelf());
}

TEST(UpgradeMode, TheGuideKeepsTheSceneOpenUntilItsSlotIsOpenedAndClosingFinishesIt) {
    // With no money, a slot that charged anything could not be opened, so the later checks prove
    // that the guide's slot is free.
    EconomyPlay play({.money = 0});
    play.start();
    hl::SceneObject& guide = *play.world().find(names::TutorialManager);
    guide.findChild(children::UpgradeTut)->setActive(true); // the guide points at the button
    // The counter is set by hand to reach this step without playing the earlier ones. The guide's
    // pointer above has to be switched on as well, since the counter alone does not stand for what
    // is on screen.
    play.grab().tutCount = 7;

    play.toggleUpgradeScene();
    EXPECT_FALSE(guide.findChild(children::UpgradeTut)->activeSelf());
    EXPECT_TRUE(guide.findChild(children::UpgradeTut2)->activeSelf());
    auto& button = *play.world().find(names::UpgradeSlots)->getComponent<hl::Button>();
    EXPECT_FALSE(button.interactable);
    // The method is called directly because a tap would stop at the button, which is not
    // interactable now. The scene must refuse to close by its own rule too.
    play.upgrade().UpgradeScene(); // a press that the shut button would not pass
    EXPECT_TRUE(play.upgrade().onUpgScene) << "held open for the guide's slot";

    play.game().tapObject(EconomyPlay::signPath(1));
    // The wait is in real seconds because game time stands still in this scene.
    play.realSeconds(0.35);
    EXPECT_EQ(play.slotKey(1), 1) << "the guide's slot opens free of charge";
    EXPECT_FLOAT_EQ(play.money(), 0);
    // Opening the slot releases the hold: the button takes presses again and the guide points back
    // at it, so that closing is the one step left.
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(guide.findChild(children::UpgradeTut)->activeSelf());

    play.toggleUpgradeScene();
    EXPECT_FALSE(play.upgrade().onUpgScene);
    // Closing is what finishes the guide. The saved 10 keeps that result beyond this scene, and
    // the pointer is hidden with it.
    EXPECT_EQ(play.game().store().getInt(keys::tutControl, 0), 10);
    EXPECT_FALSE(guide.findChild(children::UpgradeTut)->activeSelf());
}

TEST(UpgradeMode, AnEggBoughtWithTheButtonWhileUpgradingStandsOnItsPlatformAfterwards) {
    // Only slot 1 is opened, so the egg has one expected platform and the final position check
    // needs no search for it.
    EconomyPlay play({.money = 1000, .openSlots = {1}});
    play.start();
    play.toggleUpgradeScene();
    play.game().tapObject(names::BuyDino);
    // The purchase gets a frame of its own before the scene is closed, so the egg exists when the
    // eggs are brought back.
    play.game().stepFrames(1);
    play.toggleUpgradeScene();
    std::vector<hl::SceneObject*> eggs = play.world().findAllWithTag(tags::drag);
    // Exactly one egg is expected: none would mean the purchase was lost, two that the return made
    // another. The assertion also guards eggs[0] below.
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_LT(hl::distance(eggs[0]->position(), play.holder(1).findChild(children::Dinosaurs)->position()),
              1e-4f);
}
