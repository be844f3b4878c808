// A first-time player walks through the guided first level: each step's hint, its gates, the
// frozen speed step and the upgrade hint, and what the guide saves.
#include <gtest/gtest.h>

#include "FirstLevel.h"
#include "core/Keys.h"

namespace hatchline::testing {
namespace {

using Hints = std::vector<int>;

// Plays the whole guide in one world, so each block starts from the state the block before it
// left, and the order of the gestures matters. Purchases, pick-ups and the merge move the step
// from 0 to 7; after that, game time brings the speed hint and then the upgrade hint. Gestures
// that the guide must refuse are tried between the right ones. The store keeps step 0 throughout,
// until leaving the upgrade scene writes 10.
TEST(Guide, AFirstTimePlayerIsLedFromTheFirstEggToTheUpgradeHint) {
    FirstLevel play;
    // saved() gives -1 for an absent key, so 0 shows that loading the level wrote it.
    EXPECT_EQ(play.saved(keys::tutControl), 0);
    EXPECT_EQ(play.saved(keys::metTut), 0);
    EXPECT_EQ(play.shownHints(), Hints{}) << "nothing before the start";
    EXPECT_FALSE(play.interactable(names::UpgradeSlots)) << "the upgrade scene waits for its hint";

    play.start();
    EXPECT_EQ(play.shownHints(), Hints{kBuyHint});
    EXPECT_EQ(play.hintText(kBuyHint), "Tap to buy an egg");
    EXPECT_TRUE(play.guide().onFirsTut);
    // Tapping a platform is a second way to buy, so the guide has to gate it as well as the
    // button.
    play.game.tapObject(FirstLevel::platform(2));
    play.game.stepFrames(2);
    EXPECT_EQ(play.dinoOn(2), nullptr) << "only the first platform sells the first egg";

    play.game.tapObject(names::BuyDino);
    play.game.stepFrames(2);
    ASSERT_NE(play.dinoOn(1), nullptr);
    EXPECT_EQ(play.step(), 1);
    EXPECT_EQ(play.shownHints(), Hints{kPickUpHint});
    play.game.tapObject(names::BuyDino);
    play.game.stepFrames(2);
    EXPECT_EQ(play.dinoOn(2), nullptr) << "the buy button waits for the pick-up";

    // The drag is split up because the step changes at the press, before the egg has moved.
    play.game.press(*play.game.screenPointOf(FirstLevel::platform(1)));
    EXPECT_EQ(play.step(), 2);
    EXPECT_EQ(play.shownHints(), Hints{kHatchHint});
    play.game.move(*play.game.screenPointOf("StartPoint"));
    play.game.stepFrames(3);
    play.game.release();
    play.game.stepSeconds(0.3);
    EXPECT_EQ(play.grab().trueListCh.size(), 1u) << "hatched and marching";
    EXPECT_EQ(play.step(), 3);
    EXPECT_EQ(play.shownHints(), Hints{kBuyHint});

    play.game.tapObject(FirstLevel::platform(1));
    play.game.stepFrames(2);
    ASSERT_NE(play.dinoOn(1), nullptr);
    EXPECT_EQ(play.step(), 4);
    EXPECT_EQ(play.shownHints(), Hints{kBuyMoreHint});
    // The same drag launched the egg at step 2; at step 4 it must leave it on its platform.
    play.game.dragObjects(FirstLevel::platform(1), "StartPoint", 0.5f);
    play.game.stepSeconds(0.3);
    EXPECT_NE(play.dinoOn(1), nullptr) << "eggs stay put while the eggs are being bought";

    play.game.tapObject(names::BuyDino);
    play.game.stepFrames(2);
    ASSERT_NE(play.dinoOn(2), nullptr);
    EXPECT_EQ(play.step(), 5);
    EXPECT_EQ(play.shownHints(), Hints{kMergeHint});
    // The speed step is timed from this moment, so the drags below do not shift when it is due.
    const double mergeHintAt = play.world().time().time;
    // Refused as a launch, this drag still takes the guide from step 5 to 6, with the merge hint
    // staying up.
    play.game.dragObjects(FirstLevel::platform(2), "StartPoint", 0.5f);
    play.game.stepSeconds(0.3);
    EXPECT_NE(play.dinoOn(2), nullptr) << "not launched while the merge is taught";
    EXPECT_EQ(play.step(), 6);
    EXPECT_EQ(play.shownHints(), Hints{kMergeHint});

    play.game.dragObjects(FirstLevel::platform(2), FirstLevel::platform(1), 0.5f);
    play.game.stepSeconds(0.3);
    EXPECT_EQ(play.dinoOn(2), nullptr);
    ASSERT_NE(play.dinoOn(1), nullptr);
    // Two first-level eggs became one of level 2, on the platform the drag ended on.
    EXPECT_EQ(play.dinoOn(1)->getComponent<CharacterManager>()->_Level, 2);
    EXPECT_EQ(play.step(), 7);
    EXPECT_EQ(play.shownHints(), Hints{});
    EXPECT_EQ(play.saved(keys::tutControl), 0) << "an unfinished guide is never saved";

    // Ten seconds after the merge hint the game stops for the speed taps.
    play.game.stepSeconds(mergeHintAt + 9.9 - play.world().time().time);
    EXPECT_FALSE(play.hintShown(children::TapTapSpeed));
    // Single frames catch the moment the hint appears closely enough for the 0.05 s tolerance
    // below; the limit of 600 ends the loop if it never comes.
    for (int frame = 0; frame < 600 && !play.hintShown(children::TapTapSpeed); ++frame)
        play.game.stepFrames(1);
    ASSERT_TRUE(play.hintShown(children::TapTapSpeed));
    EXPECT_NEAR(play.world().time().time - mergeHintAt, 10, 0.05);
    EXPECT_FALSE(play.guide().onFirsTut);
    EXPECT_FALSE(play.interactable(names::CardButton));
    // Gives the stop one frame to take hold before the frozen time is noted.
    play.game.stepFrames(1);
    const double frozenAt = play.world().time().time;
    // Counted in frames, because game seconds do not pass while the time scale is 0.
    play.game.stepFrames(60);
    EXPECT_EQ(play.timeScale(), 0);
    EXPECT_EQ(play.world().time().time, frozenAt) << "nothing moves until the taps";
    play.game.tapObject(FirstLevel::platform(1));
    EXPECT_EQ(play.grab().selectedObject, nullptr) << "the board ignores touches meanwhile";

    // The same three taps both end the speed step and count as a boost.
    play.tapSpeed(3);
    play.game.stepFrames(1);
    EXPECT_FALSE(play.hintShown(children::TapTapSpeed));
    EXPECT_TRUE(play.interactable(names::CardButton));
    EXPECT_EQ(play.timeScale(), 4) << "the taps boost the game at once";
    play.game.stepSeconds(3.2);
    EXPECT_EQ(play.timeScale(), 1);

    // Twenty seconds after the taps the upgrade scene is offered.
    play.game.stepSeconds(15);
    EXPECT_FALSE(play.hintShown(children::UpgradeTut));
    play.game.stepSeconds(2);
    EXPECT_TRUE(play.hintShown(children::UpgradeTut));
    EXPECT_TRUE(play.interactable(names::UpgradeSlots));
    EXPECT_EQ(play.saved(keys::tutControl), 0);

    // In the upgrade scene the guide's slot opens free, and leaving the scene finishes the guide.
    const float balance = play.game.store().getFloat(keys::Money, 0);
    play.game.tapObject(names::UpgradeSlots);
    play.game.stepFrames(2);
    EXPECT_TRUE(play.hintShown(children::UpgradeTut2));
    EXPECT_FALSE(play.hintShown(children::UpgradeTut));
    // The board's Slot3 is saved under slotOpenKey(1): board numbers and key numbers differ.
    play.game.tapObject("Board/Slot3/Buy");
    play.game.stepFrames(30);
    EXPECT_EQ(play.saved(keys::slotOpenKey(1)), 1);
    EXPECT_EQ(play.game.store().getFloat(keys::Money, 0), balance);
    EXPECT_TRUE(play.hintShown(children::UpgradeTut));
    // The button that opened the upgrade scene also leaves it, and that is when 10 is saved.
    play.game.tapObject(names::UpgradeSlots);
    play.game.stepFrames(2);
    EXPECT_FALSE(play.hintShown(children::UpgradeTut));
    EXPECT_EQ(play.saved(keys::tutControl), 10);
}

} // namespace
} // namespace hatchline::testing
