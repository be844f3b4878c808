// Every event a player causes or sees plays its sound: a shipped two-stage level with towers
// played by hand and with the greedy player's moves, reading the recording backend after each
// step; a level left to the enemies for the base's sounds; many hits at once within the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EconomyPlay.h"
#include "app/autoplay/GreedyMoves.h"
#include "battle/Meteor.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "services/SoundTable.h"

namespace hatchline::testing {
namespace {

// A sound that never played has no entry, so callers ask count() before at() unless a missing
// sound should end the test.
std::map<std::string, int> tally(const hl::RecordingAudio& record) {
    std::map<std::string, int> out;
    for (const hl::AudioPlay& play : record.plays())
        ++out[play.sound];
    return out;
}

// An unknown name is recorded as a failure, and the first cue is returned so the caller still gets
// a valid reference; the table must therefore not be empty.
const SoundCue& cueOf(std::string_view sound) {
    for (const SoundCue& cue : soundTable())
        if (std::string_view(cue.sound) == sound) return cue;
    ADD_FAILURE() << "no cue plays " << sound;
    return soundTable()[0];
}

// One running level together with its sound record and the moves the steps need. Steps share it,
// so each begins with the board, money and enemies the last one left.
struct SoundPlay {
    EconomyPlay play{EconomySetup{.level = 4, .money = 20000}};
    // Taken from the world of play, so it has to stay declared after play: members are initialised
    // in the order of their declaration.
    hl::RecordingAudio& record = *hl::Audio::of(play.world()).recording();
    hl::testing::GameDriver& game() { return play.game(); }

    /// Plays the next board move of this kind, if that is what the board offers (a careless
    /// player's board launches before it buys).
    bool move(autoplay::Move::Kind kind) {
        // The flag is false only for a launch; for a merge or a buy the planner gets true, the
        // same as in playUntilWon.
        std::optional<autoplay::Move> next =
            autoplay::nextMove(play.world(), kind != autoplay::Move::Kind::Launch);
        // A move of another kind is not carried out: the board stays as it is and the caller's
        // assertion reports it.
        if (!next || next->kind != kind) return false;
        game().drag(next->from, next->to, autoplay::kDragSeconds);
        // The extra 0.1 s past the settling time lets the sounds at the end of the move reach the
        // record.
        game().stepSeconds(autoplay::settleAfter(kind) + 0.1);
        return true;
    }
    /// Game seconds until every one of `sounds` has played, at most `seconds`.
    void stepUntilHeard(const std::vector<std::string>& sounds, double seconds) {
        // Each pass counts as 0.1 s for its 6 frames, so 120 s means about 1200 passes. Running
        // out of time is no failure here; the step's own sound lists report what is missing.
        for (double t = 0; t < seconds; t += 0.1) {
            const std::map<std::string, int> heard = tally(record);
            if (std::all_of(sounds.begin(), sounds.end(),
                            [&](const std::string& x) { return heard.count(x) > 0; }))
                return;
            closeAnyAd();
            game().stepFrames(6); // frames, not game time: an ad may stop the game meanwhile
        }
    }
    /// The timed ad comes in a long level: the game's sound holds behind it.
    void closeAnyAd() {
        if (!play.network().isShowing()) return;
        // The pause is read a frame after the ad is seen, and its end two frames after the close,
        // as the game reacts to an ad while it steps.
        game().stepFrames(1);
        EXPECT_TRUE(record.paused()) << "sound holds while an ad plays";
        play.network().closeShownAd();
        game().stepFrames(2);
        EXPECT_FALSE(record.paused());
    }
    // The world finds the results panel only once it is shown, so finding it means the level is
    // won.
    bool won() { return play.world().find(children::FullscreenSuccess) != nullptr; }
    void playUntilWon() {
        // At most 4000 passes of 15 frames, 60000 frames in all, so a level that cannot be won
        // ends the loop and the step fails on its missing sounds.
        for (int i = 0; i < 4000 && !won(); ++i) {
            closeAnyAd();
            if (autoplay::boardReady(play.world())) {
                // A purchase is a tap on one point, while other moves are a drag between two. With
                // no move to make, the frames below still run and the fight goes on.
                if (std::optional<autoplay::Move> next = autoplay::nextMove(play.world(), true)) {
                    if (next->kind == autoplay::Move::Kind::Buy)
                        game().tap(next->from);
                    else
                        game().drag(next->from, next->to, autoplay::kDragSeconds);
                }
            }
            game().stepFrames(15);
        }
    }
    hl::SceneObject* firstEnemy() {
        // The list can hold entries whose enemy is gone; they are passed over, and null is
        // returned when none is left.
        for (const auto& enemy : play.grab().trueListEnem)
            if (hl::SceneObject* e = enemy.get()) return e;
        return nullptr;
    }
};

// A player's action and the sounds it must cause. Sounds heard but named in neither list are not
// checked.
struct Step {
    const char* what;
    std::function<void(SoundPlay&)> act;
    std::vector<std::string> once;        // exactly one play each
    std::vector<std::string> atLeastOnce; // repeated events, each spaced by its rate limit
};

TEST(SoundsInPlay, EveryEventPlaysItsSound) {
    using Kind = autoplay::Move::Kind;
    // The order matters, as later steps use what earlier ones did: the merge needs the two eggs
    // bought before it, and the refused press needs the meteor dropped just before.
    const Step steps[] = {
        {"the level opens", [](SoundPlay&) {}, {"level_music"}, {}},
        {"the start screen is tapped", [](SoundPlay& s) { s.play.start(); }, {"button"}, {}},
        {"an egg bought on a platform's price tag",
         [](SoundPlay& s) { s.game().tapObject(EconomyPlay::platformPath(1)); },
         {"egg_bought"},
         {}},
        {"an egg bought with the buy button",
         [](SoundPlay& s) {
             s.game().tapObject(names::BuyDino);
             s.game().stepFrames(2);
         },
         {"egg_bought", "button"},
         {}},
        {"two eggs merged", [](SoundPlay& s) { ASSERT_TRUE(s.move(Kind::Merge)); }, {"pick_up", "merge"}, {}},
        {"an egg launched, its first of this level: the card shows",
         [](SoundPlay& s) { ASSERT_TRUE(s.move(Kind::Launch)); },
         {"pick_up", "launch", "hatch", "card_opened"},
         {}},
        {"an egg let go away from the launch point",
         [](SoundPlay& s) {
             // Buys the egg that is dragged next, which is why egg_bought is among the sounds of
             // this step.
             s.game().tapObject(names::BuyDino);
             s.game().stepFrames(2);
             hl::SceneObject* egg = s.play.world().findWithTag(tags::drag);
             // A failed ASSERT leaves only this lambda; the check at the end of the step loop then
             // stops the test.
             ASSERT_NE(egg, nullptr);
             const hl::Vec2 at = *s.game().screenPointOfWorld(egg->position());
             // The egg is let go 60 below where it was picked up, off the launch point, so it must
             // drop back and not launch.
             s.game().drag(at, at + hl::Vec2{0, -60}, 0.2f);
             s.game().stepSeconds(0.2);
         },
         {"pick_up", "drop_back", "egg_bought"},
         {}},
        {"a double tap on the speed control",
         [](SoundPlay& s) {
             // Three taps in a row must still give the boost sound exactly once.
             for (int tap = 0; tap < 3; ++tap)
                 s.game().tapObject(names::SpeedUpp);
         },
         {"speed_boost"},
         {}},
        {"towers bought",
         [](SoundPlay& s) {
             for (const char* tower : {"Tower1", "Tower2"}) {
                 s.game().tapObject(std::string(tower) + "/Purchase/first/Open");
                 s.game().tapObject(std::string(tower) + "/Purchase/second/Buy");
             }
         },
         {},
         {"button"}},
        {"the towers shoot the enemies that walk into their range",
         [](SoundPlay& s) {
             // Waits only for the sounds that come last, the hits and the money; the shots are
             // checked with them afterwards.
             s.stepUntilHeard({"spear_hit", "fireball_hit", "money_landing"}, 120);
         },
         {},
         {"tower_shot", "spear_hit", "fireball_hit", "money_landing"}},
        {"the meteor bought, armed and dropped on an enemy",
         [](SoundPlay& s) {
             // The first tap buys the meteor. The loop then waits, at most 4000 * 0.05 = 200 game
             // seconds, until an enemy is there to aim at and the button can be pressed.
             s.game().tapObject("MeteorButton");
             for (int i = 0; i < 4000 &&
                             !(s.firstEnemy() &&
                               s.play.world().find("MeteorButton")->getComponent<hl::Button>()->interactable);
                  ++i)
                 s.game().stepSeconds(0.05);
             // Drops the sounds of buying and waiting, so the counts of exactly one cover just the
             // arming tap, the fall and the blast.
             s.record.clear();
             s.game().tapObject("MeteorButton");
             s.game().tapWorld(s.firstEnemy()->position());
             // Long enough for the blast to be heard, but the button must still be recharging
             // afterwards, since the next step expects its press to be refused.
             s.game().stepSeconds(0.9);
         },
         {"meteor_whoosh", "meteor_blast", "button"},
         {}},
        {"a press on the meteor button while it recharges",
         [](SoundPlay& s) { s.game().tapObject("MeteorButton"); },
         {"refused"},
         {}},
        {"the level fought to its end",
         [](SoundPlay& s) { s.playUntilWon(); },
         {"stage_change", "level_won", "wheel_spin"},
         {"dino_hit", "enemy_hit", "unit_falls", "boss_falls", "enemy_hatch"}},
        {"the wheel stopped",
         [](SoundPlay& s) {
             s.game().stepSeconds(0.4);
             s.game().tapObject("claimBut");
         },
         {"wheel_stop", "button"},
         {}},
    };
    // One level carries all the steps; a fresh one for each would lose the board they build up.
    SoundPlay s;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The music begins while the level is being built, before any step runs, so clearing the
        // record for the first step would lose it. The text compared here must match that step's
        // description.
        if (std::string_view(step.what) != "the level opens") s.record.clear();
        step.act(s);
        const std::map<std::string, int> heard = tally(s.record);
        for (const std::string& sound : step.once)
            EXPECT_EQ(heard.count(sound) ? heard.at(sound) : 0, 1) << sound;
        for (const std::string& sound : step.atLeastOnce) {
            EXPECT_GE(heard.count(sound) ? heard.at(sound) : 0, 1) << sound;
            // Far enough in the past that the first play passes whatever its time.
            double last = -1e9;
            for (const hl::AudioPlay& p : s.record.plays())
                if (p.sound == sound) {
                    // Spacing is measured in real time, with a tiny allowance for rounding. With a
                    // minimum interval of 0.1, plays at 1.00 and 1.05 would fail.
                    EXPECT_GE(p.realTime - last, cueOf(sound).options.minInterval - 1e-6) << sound;
                    last = p.realTime;
                }
        }
        // Goes no further once an assertion inside a step has failed, as the later steps would act
        // on a board that is not as they expect.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
}

TEST(SoundsInPlay, ALevelLostToTheEnemiesSoundsTheBaseAndTheLoss) {
    // No egg is bought and no tower built, so the enemies reach the base unopposed.
    EconomyPlay play{EconomySetup{.level = 2}};
    hl::RecordingAudio& record = *hl::Audio::of(play.world()).recording();
    play.start();
    // At most 3000 * 0.25 = 750 game seconds; the assertion below tells a loss from a level that
    // never ended.
    for (int i = 0; i < 3000 && !play.world().find(children::FullscreenFail); ++i)
        play.game().stepSeconds(0.25);
    ASSERT_NE(play.world().find(children::FullscreenFail), nullptr);
    const std::map<std::string, int> heard = tally(record);
    // at() throws for a sound that never played, which also fails the test. Hits on the base may
    // repeat, but its fall and the loss sound once.
    EXPECT_GE(heard.at("base_hit"), 1);
    EXPECT_EQ(heard.at("base_falling"), 1);
    EXPECT_EQ(heard.at("level_failed"), 1);
    EXPECT_EQ(heard.count("level_won"), 0u);
}

TEST(SoundsInPlay, AHundredHitsAtOnceStayWithinTheVoiceCap) {
    EconomyPlay play;
    hl::Audio& audio = hl::Audio::of(play.world());
    // No frame is stepped between the calls, so all 200 requests, 50 each for the two hits and 100
    // for the money, fall into one burst.
    for (int i = 0; i < 100; ++i) {
        SoundManager::Play(i % 2 ? GameSound::DinoHit : GameSound::SpearHit);
        SoundManager::Play(GameSound::MoneyLanding);
    }
    // Asked for last, when the burst has already claimed its voices, so it must still get one.
    SoundManager::Play(GameSound::LevelWon);
    EXPECT_LE(audio.activeVoices(), audio.voiceCap());
    EXPECT_LE(audio.recording()->count("dino_hit"), 1) << "a burst of one sound is one sound";
    EXPECT_EQ(audio.recording()->count("level_won"), 1) << "what matters always finds a voice";
    play.realSeconds(3);
    // The peak is checked as well as the current count, which says nothing about the moments
    // between the two checks.
    EXPECT_LE(audio.peakVoices(), audio.voiceCap());
}

} // namespace
} // namespace hatchline::testing
