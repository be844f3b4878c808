// The start screen and the press that starts the level.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "flow/CurrentGameState.h"

namespace hatchline::testing {
namespace {

TEST(LevelStart, TheStartPressHidesTheStartScreenRaisesOnStartOnceAndWakesTheBoard) {
    LevelPlay play(3, 500);
    // Subscribed after the scene is up and before the press, so the count covers what the press
    // raises.
    EventCount started(UIManager::OnStart());
    EXPECT_EQ(play.text("LevelBar"), "LVL 3");
    EXPECT_TRUE(play.shown("FullscreenButton/StartButton"));
    EXPECT_TRUE(play.shown("UpgradeButtons/Upgrade1"));
    auto& grabber = *play.world().find(names::Grabber)->getComponent<Grabber>();
    hl::SceneObject& upgradeSlots = *play.world().find(names::UpgradeSlots);

    play.driver().tapObject(kStartButton);
    EXPECT_EQ(started.count, 1);
    EXPECT_FALSE(play.shown("FullscreenButton"));
    EXPECT_FALSE(play.shown("LevelBar"));
    EXPECT_EQ(play.world().find(names::StartController), nullptr) << "hidden";
    EXPECT_FALSE(play.shown("UpgradeButtons/Upgrade1")) << "the upgrade lines close on start";
    EXPECT_FALSE(grabber.isGameActive) << "the board wakes 0.1 s later";

    // Just past the 0.1 s delay. The check before this step shows the board still asleep, so the
    // two together prove the delay and not merely the end state.
    play.driver().stepSeconds(0.12);
    EXPECT_TRUE(grabber.isGameActive);
    // The scene builds the slots at scale zero, so full size here is the work of the start.
    EXPECT_EQ(upgradeSlots.localScale(), (hl::Vec3{1, 1, 1}));

    // The start screen is gone; pressing where it was starts nothing again.
    play.world().findWithTag("Canvas")->findChild("FullscreenButton")->setActive(true);
    // Its parent was switched back on by hand, so a hidden parent cannot be what keeps the count
    // at 1.
    play.driver().tapObject(kStartButton);
    EXPECT_EQ(started.count, 1) << "the start button works once";
}

TEST(LevelStart, TheFirstReleaseOfThePointerPutsTheTrackerInPlay) {
    LevelPlay play;
    auto& tracker = *play.world().find("GameState")->getComponent<CurrentGameState>();
    EXPECT_EQ(tracker.state, GameState::Stop);
    // A spot near the corner, outside the start button and the upgrade lines, so the change to
    // Play comes from the release itself and not from a button.
    play.driver().tap({10, 10});
    EXPECT_EQ(tracker.state, GameState::Play);
    play.ui().FailGame();
    // The end of the level replaces Play, so the tracker follows the results as well as the
    // pointer.
    EXPECT_EQ(tracker.state, GameState::Fail);
}

} // namespace
} // namespace hatchline::testing
