// Where a scene's guide starts from the save, the upgrade hint's wait for the merge, a level
// that ends before the speed step, the meteor hint and the named hint panels.
#include <gtest/gtest.h>

#include "FirstLevel.h"
#include "core/Keys.h"
#include "flow/UIManager.h"
#include "meta/TutorialManager.h"

namespace hatchline::testing {
namespace {

using Hints = std::vector<int>;

// Saves, an early ending and direct calls put the guide into states that a straight play-through
// does not pass, and each test builds its own world for that. This first one checks the load: a
// saved step of 10 is kept, while an absent one, 4 or 7 starts again at 0, with slot 1 closed and
// the upgrade button off. The later tests cover the order of the timed hints against the merge,
// the meteor hints and the timers of the named panels.
TEST(GuideStart, OnlyAFinishedGuideIsKeptAndAnUnfinishedOneLocksSlotOneAgain) {
    struct Case {
        int saved; // -1: absent
        int step;
        bool slotKept, upgradeOpen;
        Hints atStart;
    };
    for (const Case& c : {Case{-1, 0, false, false, {kBuyHint}}, Case{4, 0, false, false, {kBuyHint}},
                          Case{7, 0, false, false, {kBuyHint}}, Case{10, 10, true, true, {}}}) {
        SCOPED_TRACE("saved tutControl " + std::to_string(c.saved));
        // Slot 1 is saved as open in all four cases, so a 0 read later shows that loading the
        // level closed it.
        std::vector<std::pair<std::string, int>> save{{keys::slotOpenKey(1), 1}};
        if (c.saved >= 0) save.emplace_back(keys::tutControl, c.saved);
        FirstLevel play(save);
        EXPECT_EQ(play.step(), c.step);
        // The restarted step is also written back: without a saved value this reads 0, not the -1
        // that stands for absent.
        EXPECT_EQ(play.saved(keys::tutControl), c.step);
        EXPECT_EQ(play.saved(keys::slotOpenKey(1)), c.slotKept ? 1 : 0);
        EXPECT_EQ(play.interactable(names::UpgradeSlots), c.upgradeOpen);
        play.start();
        EXPECT_EQ(play.shownHints(), c.atStart);
        EXPECT_EQ(play.guide().onFirsTut, c.step == 0);
    }
}

TEST(GuideStart, TheUpgradeHintWaitsForTheMergeSoThePlayerIsNeverShutInTheUpgradeScene) {
    FirstLevel play;
    play.playToMergeStep();
    // The speed hint is due ten game seconds after the merge hint, so this stops just short and
    // stepUntil covers the rest.
    play.game.stepSeconds(9.5);
    ASSERT_TRUE(play.stepUntil([&] { return play.hintShown(children::TapTapSpeed); }));
    // The speed step holds game time at zero until three taps, so the long wait below needs them
    // first.
    play.tapSpeed(3);
    // The upgrade hint is due twenty seconds after the taps; at thirty, the missing merge is what
    // still holds it back.
    play.game.stepSeconds(30);
    EXPECT_FALSE(play.hintShown(children::UpgradeTut)) << "still at the merge step";
    EXPECT_FALSE(play.interactable(names::UpgradeSlots));
    EXPECT_EQ(play.shownHints(), Hints{kMergeHint});

    play.game.dragObjects(FirstLevel::platform(2), FirstLevel::platform(1), 0.5f);
    play.game.stepSeconds(0.3);
    // The overdue hint comes with the merge, without another twenty seconds of waiting.
    EXPECT_EQ(play.step(), 7);
    EXPECT_TRUE(play.hintShown(children::UpgradeTut));
    EXPECT_TRUE(play.interactable(names::UpgradeSlots));
}

TEST(GuideStart, ALevelThatEndsBeforeTheSpeedStepIsNotFrozenOnItsResults) {
    FirstLevel play;
    play.playToMergeStep();
    play.world().findWithTag(tags::Canvas)->getComponent<UIManager>()->FailGame();
    // Runs past the tenth second, when the speed step would have stopped the game, and leaves time
    // for the retry button.
    play.game.stepSeconds(12);
    EXPECT_FALSE(play.hintShown(children::TapTapSpeed));
    EXPECT_FALSE(play.guide().onSpeedUpg);
    EXPECT_GT(play.timeScale(), 0);
    hl::SceneObject* retry =
        play.world().findWithTag(tags::Canvas)->findChild("FullscreenFail/FullscreenButton");
    EXPECT_TRUE(retry->activeInHierarchy()) << "the retry button came";
}

TEST(GuideStart, TheMeteorHintMovesFromTheButtonToTheAimAndIsGoneOnceDone) {
    FirstLevel play({{keys::tutControl, 10}});
    // What the player sees of these hints is the named object's first child, so that child is
    // checked and not its holder.
    auto shown = [&](const char* name) { return play.world().find(name)->child(0)->activeInHierarchy(); };
    struct Case {
        int count;
        bool stepHint, button, aim, after;
    };
    for (const Case& c : {Case{0, true, true, false, false}, Case{1, false, false, true, true},
                          Case{2, false, false, false, false}}) {
        SCOPED_TRACE("metTutcnt " + std::to_string(c.count));
        // The count must be set before the call, since MeteorTutorial shows and hides the hints to
        // match it.
        play.grab().metTutcnt = c.count;
        play.guide().MeteorTutorial();
        EXPECT_EQ(play.world().find(names::TutorialManager)->child(kBuyMoreHint)->activeSelf(), c.stepHint);
        EXPECT_EQ(shown(names::MetPanel1), c.button);
        EXPECT_EQ(shown(names::MetTut), c.aim);
        EXPECT_EQ(shown(names::MetPanel2), c.after);
    }
    EXPECT_FALSE(play.guide().onTut);

    // Unlike an unfinished guide step, a saved meteor count is loaded as it stands.
    FirstLevel later({{keys::tutControl, 10}, {keys::metTut, 5}});
    EXPECT_EQ(later.grab().metTutcnt, 5);
}

TEST(NamedHints, ALaterPanelReplacesTheShownOneAndTheFirstTimerClosesWhateverIsShown) {
    hl::testing::GameDriver game({[](hl::World& world) {
        hl::SceneObject& manager = world.createObject("TutorialManager");
        manager.addComponent<TutorialManager>();
        for (const char* name : {"Swerve", "DragAndMove"})
            world.createObject(name, &manager).setActive(false);
    }});
    game.loadScene(0);
    hl::SceneObject& manager = *game.world().find("TutorialManager");
    auto shown = [&](const char* name) { return manager.findChild(name)->activeSelf(); };
    TutorialManager& hints = *TutorialManager::Instance();

    // The numbers work as seconds until closing and seconds until opening. Swerve opens at 0 with
    // a timer for 4; DragAndMove is asked for at 1 and opens at 2.
    hints.OpenTutorial("Swerve", 4, 0);
    game.stepSeconds(1);
    EXPECT_TRUE(shown("Swerve"));
    hints.OpenTutorial("DragAndMove", 4, 1);
    EXPECT_FALSE(shown("Swerve")) << "closed at once";
    game.stepSeconds(1.5);
    EXPECT_TRUE(shown("DragAndMove"));
    // The clock now stands at 1 + 1.5 + 2 = 4.5 s. DragAndMove has been up for about 2.5 of its
    // four seconds, so its own timer cannot have closed it.
    game.stepSeconds(2);
    EXPECT_FALSE(shown("DragAndMove")) << "the first timer, at 4 s, closes the panel shown then";
    EXPECT_EQ(hints.tutorial, nullptr);
}

} // namespace
} // namespace hatchline::testing
