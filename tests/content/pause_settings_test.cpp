// The pause and the settings as a player meets them in the shipped levels: the pause button
// and the back key stop the game and resume it where it stood; restart counts as a loss only
// once the level has begun; the settings' switches are saved, read at the next start, and
// silence what they say.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EconomyPlay.h"
#include "board/Grabber.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/PauseMenu.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "services/AdsSetting.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"
#include "support/TempDir.h"

namespace hatchline::testing {
namespace {

// What stands still under the pause: a routine's wait and a tween, both in game time.
class Probe : public hl::ComponentBase<Probe> {
  public:
    // Play time at which the wait ended; −1 means that it has not ended yet.
    double fired = -1;
    void start() override {
        startRoutine(waitTwoSeconds());
        // Linear over 4 s, so the object covers 25 units a second and its position tells how much
        // game time the tween has had.
        world().tweens().move(object(), {100, 0, 0}, 4.f).setEase(hl::Ease::Linear);
    }

  private:
    hl::Routine waitTwoSeconds() {
        co_await hl::wait(2.f);
        fired = world().time().playTime;
    }
};

// Relies on find alone: whatever it does not return counts as not shown.
bool shown(hl::World& world, const char* name) {
    return world.find(name) != nullptr;
}

TEST(Pause, TheButtonStopsTheGameItsRoutinesAndTweensAndResumeGoesOnExactly) {
    EconomyPlay play{EconomySetup{.money = 100}};
    hl::World& world = play.world();
    EXPECT_TRUE(shown(world, "SettingsGear"));
    EXPECT_FALSE(shown(world, "PauseButton")) << "nothing to pause on the start screen";
    play.start();
    EXPECT_FALSE(shown(world, "SettingsGear"));
    ASSERT_TRUE(shown(world, "PauseButton"));
    hl::SceneObject& probeObject = world.createObject("Probe");
    Probe& probe = probeObject.addComponent<Probe>();
    play.game().stepSeconds(1);

    play.game().tapObject("PauseButton");
    ASSERT_TRUE(shown(world, "PausePanel"));
    EXPECT_FALSE(shown(world, "PauseButton"));
    // Noted after the pause tap, so the frames which the tap itself took are already included.
    const double gameTime = world.time().time, playTime = world.time().playTime;
    const float x = probeObject.position().x;
    // Lets real time pass without game time. The 5 s are longer than both the routine's wait and
    // the whole tween, so either one would have finished had it gone on running.
    play.realSeconds(5);
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(probeObject.position().x, x) << "the tween stands still";
    EXPECT_LT(probe.fired, 0) << "the routine's wait stands still";
    play.game().tapObject(EconomyPlay::platformPath(1));
    EXPECT_EQ(play.money(), 100) << "the panel takes the press meant for the egg's price beneath";

    play.game().tapObject("PausePanel/Resume");
    EXPECT_FALSE(shown(world, "PausePanel"));
    EXPECT_TRUE(shown(world, "PauseButton"));
    play.game().stepSeconds(1.5);
    // About 1 s of the 2 s wait was used up before the pause, which leaves 1 s of play time after
    // it.
    EXPECT_NEAR(probe.fired - playTime, 1, 0.05) << "2 s of play after it began, the pause not counted";
    // With x at 25 when paused, 1.5 s more of a 4 s tween gives 100 × (0.25 + 0.375) = 62.5; the
    // tolerance of 1 allows for the frames spent on taps.
    EXPECT_NEAR(probeObject.position().x, 100 * (x / 100 + 1.5f / 4), 1.f)
        << "the tween goes on from where it stood";
}

TEST(Pause, TheBackKeyOpensThePauseClosesTheTopPanelAndWaitsBehindAnAd) {
    EconomyPlay play;
    hl::World& world = play.world();
    play.game().pressBack();
    EXPECT_FALSE(shown(world, "PausePanel")) << "the start screen is not paused";
    play.start();
    play.game().pressBack();
    ASSERT_TRUE(shown(world, "PausePanel"));
    // Checks the panel's own reason for the pause; once both panels are closed, no reason at all
    // may remain.
    EXPECT_TRUE(world.time().pausedFor(hl::PauseReason::Panel));
    play.game().tapObject("PausePanel/Settings");
    ASSERT_TRUE(shown(world, "SettingsPanel"));
    play.game().pressBack();
    EXPECT_FALSE(shown(world, "SettingsPanel"));
    EXPECT_TRUE(shown(world, "PausePanel")) << "one panel at a time";
    play.game().pressBack();
    EXPECT_FALSE(shown(world, "PausePanel"));
    EXPECT_FALSE(world.time().paused());

    AdNetworkManager::Instance()->ShowRewardedAd();
    // The ad may need some frames to come up, so this waits for at most 600 of them; the back key
    // is pressed only once it is showing.
    for (int i = 0; i < 600 && !play.network().isShowing(); ++i)
        play.game().stepFrames(1);
    ASSERT_TRUE(play.network().isShowing());
    play.game().pressBack();
    EXPECT_FALSE(shown(world, "PausePanel")) << "the ad has the key";
}

TEST(Pause, RestartCountsAsALossOnlyOnceTheLevelHasBegunAndLeavesNoPause) {
    for (bool begun : {false, true}) {
        SCOPED_TRACE(begun ? "after the start" : "on the start screen");
        EconomyPlay play;
        hl::World& world = play.world();
        if (begun) {
            play.start();
            play.game().tapObject("PauseButton");
        } else {
            // On the start screen there is no pause button to tap, so the menu's methods are
            // called directly. Pause must open nothing there, while Restart must still load the
            // level again.
            world.find("PauseMenu")->getComponent<PauseMenu>()->Pause();
            EXPECT_FALSE(shown(world, "PausePanel"));
            world.find("PauseMenu")->getComponent<PauseMenu>()->Restart();
        }
        if (begun) play.game().tapObject("PausePanel/Restart");
        play.game().stepFrames(2);
        // The stored count of losses goes up by one for a level already begun and stays at 0 for a
        // restart from the start screen.
        EXPECT_EQ(play.game().store().getInt("LevelTekrar", 0), begun ? 1 : 0);
        EXPECT_FALSE(world.time().paused());
        EXPECT_TRUE(shown(world, "SettingsGear")) << "the level again, at its start screen";
        EXPECT_FALSE(shown(world, "PausePanel"));
        EXPECT_EQ(play.game().store().getInt("Level", 0), 2) << "the same level";
    }
}

TEST(Settings, SwitchesAreSavedReadAtTheNextStartAndSilenceWhatTheySay) {
    hl::testing::TempDir dir;
    hl::testing::DriverOptions options = content_test::pastTheGuideWith(1000);
    // Both drivers below open this same save. The first lives in a block of its own, so it is
    // destroyed before the second starts, and what the second reads must come from the file.
    options.savePath = dir.file("save.db");
    {
        hl::testing::GameDriver game(gameBuildList(content_test::shipped()), options);
        game.loadScene(kLoaderSceneIndex);
        // Just past the loader's wait of 1 s, so the first level's start screen is up.
        game.stepSeconds(1.2);
        game.tapObject("SettingsGear");
        // Each tap flips a switch once. Reduced motion starts off and so ends up on, while the
        // other four end up off.
        for (const char* row : {"SOUND EFFECTS", "MUSIC", "VIBRATION", "REDUCED MOTION", "ADS"})
            game.tapObject(std::string(row) + "/Switch");
        EXPECT_EQ(game.world().find("MUSIC")->findChild("Switch")->child(0)->getComponent<hl::Text>()->text,
                  "OFF");
        game.tapObject("SettingsPanel/Done");
        EXPECT_FALSE(shown(game.world(), "SettingsPanel"));
        // The default of −1 tells a key that was never written from a saved 0.
        for (const char* key : {"SoundEffects", "MusicOn", "HapticsOn", "AdsEnabled"})
            EXPECT_EQ(game.store().getInt(key, -1), 0) << key;
        EXPECT_EQ(game.store().getInt("ReducedMotion", -1), 1);
    }
    hl::testing::GameDriver game(gameBuildList(content_test::shipped()), options);
    game.loadScene(kLoaderSceneIndex);
    game.stepSeconds(1.2);
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.2);
    game.tapObject(EconomyPlay::platformPath(1)); // an egg bought: a sound and a haptic
    game.stepSeconds(20);
    // Without this the silence below would prove little: it shows that something which normally
    // makes a sound and a vibration did happen.
    EXPECT_LT(game.store().getFloat("Money", 0), 1000) << "the egg was bought";
    hl::RecordingAudio& audio = *hl::Audio::of(game.world()).recording();
    // Names the first sound played if the check fails; an empty list is tested first because front
    // may not be called on it.
    EXPECT_EQ(audio.playCount(), 0u) << (audio.plays().empty() ? "" : audio.plays().front().sound);
    EXPECT_EQ(hl::services().recordingHaptics()->playCount(), 0u);
    EXPECT_TRUE(hl::services().reducedMotion());
    EXPECT_FALSE(adsEnabled(game.world()));
    EXPECT_FALSE(shown(game.world(), "SettingsPanel")) << "the panel stays shut";
}

} // namespace
} // namespace hatchline::testing
