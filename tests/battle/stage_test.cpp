// Stages: a boss of an earlier stage falls and the battle moves on (markers, board away and
// back, the hero's walk, the speeds); the last boss's fall wins the level once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BattlePlay.h"
#include "battle/Attack.h"
#include "battle/OurCharacter.h"
#include "board/CharacterManager.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/input/TargetResolvers.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using hatchline::testing::BattlePlay;
using hatchline::testing::BattleSetup;

namespace {

// Returned by value, so a test can still change it, as the one with the waiting hero does to give
// its enemy a deadly blow.
BattleSetup frailBosses(int stages) {
    BattleSetup setup;
    setup.stages = stages;
    setup.boss = {20, 1, 1, 10000, 0}; // two hits of a level-1 dino, and no enemies
    return setup;
}

// A stage's marker is fully opaque once that stage is done and fainter before.
float markerAlpha(BattlePlay& play, int index) {
    return play.world().find(names::StageProgPanel)->child(index)->getComponent<hl::Image>()->color.a;
}

} // namespace

TEST(StageTest, AFallenStageBossMovesTheBattleOnAndTheBoardComesBackWithItsEggs) {
    BattlePlay play(frailBosses(3));
    // The second stage's boss holds out, so one stage change is watched to its end.
    play.boss(1).bHealth = 100000;
    play.start();
    hl::SceneObject* panel = play.world().find(names::StageProgPanel);
    EXPECT_TRUE(panel->child(2)->activeSelf()) << "three markers for three stages";
    EXPECT_LT(markerAlpha(play, 0), 1.f);
    hl::Handle<hl::SceneObject> dino = play.launch(1);
    play.game().tapObject("Board/Slot2/Platform");
    play.game().stepSeconds(0.1);
    hl::Handle<hl::SceneObject> egg;
    // The loop keeps the last object with the drag tag, so the test relies on that being the egg
    // just bought.
    for (hl::SceneObject* o : play.world().findAllWithTag(tags::drag))
        egg = o->handle();
    ASSERT_TRUE(egg) << "an egg waits on the board";
    const hl::Vec3 eggAt = egg->position();
    hl::SceneObject& launchPoint = *play.world().findWithTag(tags::StartPoint);
    // Copied before the boss falls, because the launch point and the card start are compared with
    // it after the change.
    const hl::Vec3 bossAt = play.stages().bossPoints[0]->position();

    // The count starts at 1 while the stage lists start at 0, so a count of 2 means that entry 1
    // is being fought. The wait ends as soon as the count changes, so the checks below see the
    // change while it is still under way.
    ASSERT_TRUE(play.until([&] { return play.stages().stageCount == 2; }));
    StageControl& stages = play.stages();
    EXPECT_TRUE(stages.onStageChange);
    EXPECT_FLOAT_EQ(markerAlpha(play, 0), 1.f) << "the first stage is marked done";
    EXPECT_LT(markerAlpha(play, 1), 1.f);
    EXPECT_FALSE(stages.bossPoints[0]->activeSelf());
    EXPECT_TRUE(stages.bossPoints[1]->activeSelf());
    EXPECT_TRUE(stages.camPoints[1]->activeSelf());
    EXPECT_TRUE(stages.chCam->activeSelf());
    EXPECT_FALSE(play.grab().board->activeSelf());
    EXPECT_FALSE(egg->activeSelf()) << "the board's eggs are put away";
    EXPECT_LT(hl::distance(launchPoint.position(), bossAt), 1e-3f)
        << "the launch point moves where the boss stood";
    EXPECT_LT(hl::distance(play.world().find(names::CardStart)->position(), bossAt), 1e-3f)
        << "and card dinos join the fight there";
    EXPECT_NE(play.world().find("StartPointMark(Clone)"), nullptr) << "a mark stays where it stood";

    play.game().stepFrames(2);
    ASSERT_TRUE(dino);
    // Three times the usual marching speed of 15, which is checked again once the change is over.
    EXPECT_FLOAT_EQ(BattlePlay::walker(dino.get())->speed, 45);
    hl::SceneObject& hero = *play.world().find(names::OurCharacter);
    auto& heroSide = *hero.child(0)->getComponent<OurCharacter>();
    EXPECT_FALSE(heroSide.onBase);
    EXPECT_TRUE(BattlePlay::walker(&hero)->enabled());
    // A hero held up behind an ally is not expected to have the catch-up speed, so it is checked
    // only when the way is clear.
    if (!heroSide.onTrig) {
        EXPECT_FLOAT_EQ(BattlePlay::walker(&hero)->speed, 75);
    }

    ASSERT_TRUE(play.until([&] { return heroSide.onBase; }));
    EXPECT_EQ(BattlePlay::control(&hero), 0);
    play.game().stepFrames(1);
    EXPECT_FALSE(stages.chCam->activeSelf()) << "the camera stops following the hero";
    // The change lasts about 2 s after the hero arrives: it is still on after 1.9 s and over after
    // 2.1 s.
    play.game().stepSeconds(1.9);
    EXPECT_TRUE(stages.onStageChange);
    play.game().stepSeconds(0.2);
    EXPECT_FALSE(stages.onStageChange);
    EXPECT_TRUE(play.grab().board->activeSelf());
    play.game().stepSeconds(0.6);
    ASSERT_TRUE(egg);
    EXPECT_TRUE(egg->activeSelf());
    // The egg's platform leads up to its slot, and the slot's Dinosaurs child marks where the egg
    // stands. The place is looked up now because the whole board has moved, so the old position no
    // longer fits.
    hl::SceneObject* standing =
        egg->getComponent<CharacterManager>()->currentPlatform->parent()->findChild("Dinosaurs");
    EXPECT_LT(hl::distance(egg->position(), standing->position()), 1e-3f) << "back on its own platform";
    EXPECT_GT(hl::distance(egg->position(), eggAt), 10.f) << "the board moved on with the view";
    // The dino may have fallen to the second boss by now, so its speed is read only if it is still
    // there.
    if (dino) {
        EXPECT_FLOAT_EQ(BattlePlay::walker(dino.get())->speed, 15);
    }
}

TEST(StageTest, TheLastBossFallingWinsTheLevelOnceThoughTwoReportIt) {
    BattlePlay play(frailBosses(1));
    // Starts at 2 so that the reset to 0 can be seen. The default of -1 in the later read would
    // reveal a missing value.
    play.game().store().setInt(keys::LevelTekrar, 2);
    int wins = 0;
    const uint64_t heard = UIManager::OnSuccess().add([&] { ++wins; });
    play.start();
    hl::Handle<hl::SceneObject> first = play.launch(1);
    ASSERT_TRUE(play.until([&] { return play.boss().cnt; }));
    play.game().stepFrames(1);
    EXPECT_EQ(BattlePlay::control(&play.boss().object()), 3);
    EXPECT_TRUE(BattlePlay::walker(first.get())->isPaused) << "the allies stand";
    EXPECT_EQ(BattlePlay::control(first.get()), 0);
    EXPECT_EQ(play.game().store().getInt(keys::LevelTekrar, -1), 0);
    // The win is announced later than the fall: not within 1.4 s, but once by 3.4 s. Stepping the
    // full 2 s more also leaves time for a second announcement to show up.
    play.game().stepSeconds(1.4);
    EXPECT_EQ(wins, 0);
    play.game().stepSeconds(2);
    EXPECT_EQ(wins, 1);
    // The event is shared by all tests and the listener holds a reference to a local counter, so
    // it must be removed before the test returns.
    UIManager::OnSuccess().remove(heard);
}

TEST(StageTest, TwoAlliesFellingOneBossTogetherMoveTheBattleOnOneStage) {
    // Three stages leave room for a wrong extra step: if both allies moved the battle on, the
    // count would reach 3.
    BattlePlay play(frailBosses(3));
    play.start();
    hl::Handle<hl::SceneObject> first = play.launch(1);
    ASSERT_TRUE(play.until([&] { return BattlePlay::fightOf(first.get())->cnt; }));
    // A second ally that reached the boss's side at the same moment.
    hl::Handle<hl::SceneObject> second = play.launch(2);
    ASSERT_TRUE(second);
    Attack& alongside = *BattlePlay::fightOf(second.get());
    // The second fight is set up by hand, without waiting for the ally to walk up, so that both
    // allies have the same boss as their enemy when it falls.
    alongside.setEnabled(true);
    alongside.currentEnemy = play.boss().object().handle();
    ASSERT_TRUE(play.until([&] { return play.stages().stageCount > 1; }));
    // These extra frames give the second ally time to report the same fall.
    play.game().stepFrames(3);
    EXPECT_EQ(play.stages().stageCount, 2);
    EXPECT_TRUE(play.stages().bossPoints[1]->activeSelf()) << "the second stage is the one fought";
    EXPECT_FALSE(BattlePlay::walker(second.get())->isPaused);
    // The fallen boss must be let go, or the ally would stay tied to a fight that is over.
    EXPECT_EQ(alongside.currentEnemy, nullptr);
}

TEST(StageTest, TheHeroWalksOnWhenTheAllyItWaitsBehindFalls) {
    BattleSetup setup = frailBosses(2);
    setup.enemyHealth = 1000;
    // Far above the health of an ally, so a blow fells it while the hero is still behind.
    setup.enemyAttack = 1000;
    BattlePlay play(setup);
    play.start();
    hl::Handle<hl::SceneObject> first = play.launch(1);
    // The first ally must already be fighting before the second is sent, so that the second comes
    // up behind it.
    ASSERT_TRUE(play.until([&] { return BattlePlay::fightOf(first.get())->cnt; }));
    hl::Handle<hl::SceneObject> second = play.launch(2);
    ASSERT_TRUE(play.until([&] { return play.stages().stageCount == 2; }));
    // An enemy that fells the second ally while the hero catches up behind it.
    const float at = play.path().closestDistanceAlongPath(second->position());
    // Allies walk towards higher distances, so 12 further on is straight ahead of the second one.
    play.enemyAt(1, at + 12);
    hl::SceneObject& hero = *play.world().find(names::OurCharacter);
    auto& heroSide = *hero.child(0)->getComponent<OurCharacter>();
    ASSERT_TRUE(play.until([&] { return heroSide.onTrig; }, 5)) << "held up behind the second ally";
    // The ally may be gone altogether between two checks, which counts as fallen too.
    ASSERT_TRUE(play.until([&] { return !second || BattlePlay::control(second.get()) == 3; }, 5));
    ASSERT_TRUE(play.until([&] { return !heroSide.onTrig; }, 1));
    EXPECT_FALSE(BattlePlay::walker(&hero)->isPaused);
    ASSERT_TRUE(play.until([&] { return heroSide.onBase; }, 10)) << "it reaches the next stage";
}

TEST(StageTest, TheBaseMovesUpWithTheFightAndAnEnemyLeftBelowItLeavesTheField) {
    BattlePlay play(frailBosses(2));
    play.start();
    hl::SceneObject& base = *play.world().find("BaseZone")->parent();
    hl::SceneObject& launchPoint = *play.world().findWithTag(tags::StartPoint);
    // The offset on the first stage. The base must keep it when the launch point moves to where
    // the boss stood.
    const hl::Vec3 behindLaunch = base.position() - launchPoint.position();
    // An enemy standing off the lane on the first stretch, which no dino meets.
    hl::Handle<hl::SceneObject> straggler = play.enemyAt(1, play.launchDistance() + 45).handle();
    // One frame lets the enemy join the path. The follower then has to be off before the move
    // aside, or it would put the enemy back on the path.
    play.game().stepFrames(1);
    BattlePlay::walker(straggler.get())->setEnabled(false);
    straggler->setPosition(straggler->position() + hl::Vec3{6, 0, 0});
    ASSERT_TRUE(play.launch(1));

    ASSERT_TRUE(play.until([&] { return play.stages().stageCount == 2; }));
    play.game().stepFrames(1);
    EXPECT_LT(hl::distance(base.position() - launchPoint.position(), behindLaunch), 0.5f)
        << "the base stands behind the new stage's launch point as it stood behind the first";
    ASSERT_TRUE(straggler);
    EXPECT_EQ(BattlePlay::control(straggler.get()), 3) << "it falls";
    // It leaves the list of enemies at once, while its object remains for the fall and is gone
    // after the 1.6 s below.
    EXPECT_TRUE(std::none_of(play.grab().trueListEnem.begin(), play.grab().trueListEnem.end(),
                             [&](const auto& enemy) { return enemy == straggler; }));
    play.game().stepSeconds(1.6);
    EXPECT_FALSE(straggler);
}

TEST(StageTest, AnEggLetGoOnTheLaunchPointAsTheBossFallsMarchesOnWithTheFight) {
    // Released on the frame the stage's boss falls, before its shell bursts: it is no board egg
    // to put away, which would bring it back behind the camera on the old stage later.
    BattleSetup setup;
    setup.stages = 2;
    // Health that the dino cannot wear down in time, so the boss falls on exactly the frame the
    // test chooses.
    setup.boss = {100000, 1, 1, 10000, 0};
    BattlePlay play(setup);
    play.start();
    play.launch(1);
    ASSERT_TRUE(play.until([&] { return play.boss(0).isAttacked; }, 30));
    play.game().tapObject("Board/Slot2/Platform");
    play.game().stepSeconds(0.1);
    hl::Handle<hl::SceneObject> egg;
    for (hl::SceneObject* o : play.world().findAllWithTag(tags::drag))
        egg = o->handle();
    ASSERT_TRUE(egg);
    // Both points are dereferenced unchecked, so the egg and the launch point must be in view at
    // this moment.
    const hl::Vec2 from = *hl::screenPointOfWorld(play.world(), egg->position());
    const hl::Vec2 to =
        *hl::screenPointOfWorld(play.world(), play.world().findWithTag(tags::StartPoint)->position());
    play.game().press(from);
    // The pointer moves in ten equal steps, halfway at i = 5, with a frame after each so that the
    // drag is followed along the way.
    for (int i = 1; i <= 10; ++i) {
        play.game().move({from.x + (to.x - from.x) * static_cast<float>(i) / 10,
                          from.y + (to.y - from.y) * static_cast<float>(i) / 10});
        play.game().stepFrames(1);
    }
    play.game().release();
    // No frame is stepped between the release and this line, so the egg is let go and the boss
    // falls within the same frame.
    BattlePlay::fightOfEnemy(&play.boss(0).object())->tempHealth = 0;
    play.game().stepFrames(1);
    ASSERT_EQ(play.stages().stageCount, 2);
    // Read after the stage has changed, so it measures to the new launch point.
    const float nextLaunch = play.launchDistance();
    // Twelve checks 0.25 s apart cover 3 s. A single check at the end would miss an egg that was
    // put away and brought back in between.
    for (int i = 0; i < 12; ++i) {
        play.game().stepSeconds(0.25);
        ASSERT_TRUE(egg);
        EXPECT_TRUE(egg->activeInHierarchy()) << "at " << (i + 1) * 0.25 << " s";
    }
    // The egg must be listed among the allies exactly once: 0 would mean it never joined the
    // march, 2 that it was added again.
    EXPECT_EQ(std::count(play.grab().trueListCh.begin(), play.grab().trueListCh.end(), egg), 1);
    EXPECT_GT(play.path().closestDistanceAlongPath(egg->position()), nextLaunch)
        << "it has caught up with the fight";
}
