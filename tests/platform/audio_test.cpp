// The audio layer: synthesis from recipes, the voice rules of Audio (caps, rate limits, mutes,
// pause) as the recording backend sees them, and the mixer's limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

using namespace hl;

namespace {

// Builds a recipe of a single 440 Hz tone; gain, attack and release stay at the tone's defaults.
// No loopLength is set, so the length follows from the tone: 0.25 s at 8000 samples per second
// gives 2000 samples.
SoundRecipe blip(float seconds = 0.2f, Wave wave = Wave::Sine) {
    SoundRecipe r;
    r.tones.push_back({.wave = wave, .duration = seconds, .frequency = 440});
    return r;
}

// Returns the largest absolute sample, so a negative swing counts as much as a positive one. An
// empty buffer gives 0.
float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples)
        p = std::max(p, std::abs(s));
    return p;
}

TEST(AudioSynth, RendersEveryWaveInRangeAndRepeatably) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        SoundRecipe r = blip(0.25f, wave);
        r.tones[0].gain = 3; // louder than full scale: scaled down, not clipped
        const std::vector<float> a = renderSound(r, 8000);
        ASSERT_EQ(a.size(), 2000u);
        // With a gain of 3 the render is scaled as a whole until its peak is 0.9, whichever wave
        // is used.
        EXPECT_NEAR(peak(a), 0.9f, 1e-4f) << static_cast<int>(wave);
        SoundRecipe soft = r;
        soft.tones[0].gain = 0.5f;
        const std::vector<float> quiet = renderSound(soft, 8000);
        // The factor that lifts the quiet render to the same 0.9 peak. If the loud one had been
        // clipped, its tops would differ from the rescaled quiet samples by far more than the
        // tolerance.
        const float k = 0.9f / peak(quiet);
        float misshapen = 0;
        for (size_t i = 0; i < a.size(); ++i)
            misshapen = std::max(misshapen, std::abs(a[i] - quiet[i] * k));
        EXPECT_LT(misshapen, 1e-4f) << "the same shape, only quieter: no flat tops";
        // Compares the samples exactly, so the noise wave too must come out the same on each
        // render.
        EXPECT_EQ(a, renderSound(r, 8000));
        EXPECT_LT(std::abs(a.back()), 0.05f) << "ends on its release, without a click";
    }
}

TEST(AudioSynth, ALoopsTailWrapsToItsStart) {
    SoundRecipe r;
    r.loopLength = 1;
    // The note runs from 0.9 s to 1.2 s in a loop of 1 s. At 1000 samples per second its first 100
    // samples fill 900 to 999 and the other 200 wrap to 0 to 199.
    r.tones.push_back({.start = 0.9f, .duration = 0.3f, .frequency = 200, .attack = 0, .release = 0});
    const std::vector<float> s = renderSound(r, 1000);
    ASSERT_EQ(s.size(), 1000u);
    EXPECT_GT(peak({s.begin() + 10, s.begin() + 190}), 0.5f) << "the note's last 0.2 s sound at the start";
    // Samples 300 to 889 lie between the wrapped tail and the note's start at 900, so they must be
    // exactly zero.
    EXPECT_EQ(peak({s.begin() + 300, s.begin() + 890}), 0.f);
}

// The mixer renders on its own thread; a test waits for it.
void waitUntilRendered(const Mixer& mixer) {
    // Polls up to 5000 times with at least 1 ms between, so a render that never finishes fails the
    // test instead of hanging it.
    for (int i = 0; i < 5000 && !mixer.ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(mixer.ready());
}

// A world with its audio and two sounds, 0.3 s and 1 s long. The members initialise in the order
// they are declared: audio needs the world, rec needs audio, and the sounds are added last. The
// backend must be the recording one, since its pointer is dereferenced unchecked.
struct AudioWorld {
    World world;
    Audio& audio = Audio::of(world);
    RecordingAudio& rec = *audio.recording();
    SoundId hit = audio.addSound("hit", blip(0.3f));
    SoundId win = audio.addSound("win", blip(1.0f));
    void run(float seconds) {
        // Rounds to whole frames of 1/60 s, so a product just under a whole number doesn't lose a
        // frame: 0.25 s is 15 frames and 0.1 s is 6.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            world.frame(1.f / 60);
    }
};

TEST(AudioVoices, RateLimitInstanceCapAndVoiceCap) {
    AudioWorld a;
    EXPECT_EQ(a.rec.preparedSounds(), 2u);
    // A burst of one sound: the rate limit lets one through per interval.
    PlayOptions limited{.minInterval = 0.1f};
    int started = 0;
    for (int i = 0; i < 60; ++i) {
        // A play that is refused returns voice 0, so the comparison adds 1 for each real start.
        started += a.audio.play(a.hit, limited) != 0;
        a.world.frame(1.f / 60);
    }
    // 60 frames make one second, and one start per 0.1 s leaves 10 of the 60 requests.
    EXPECT_EQ(started, 10);

    // Same sound at once: the oldest voice gives way to the newest.
    a.audio.stopAll();
    VoiceId first = a.audio.play(a.hit, {.maxInstances = 2});
    VoiceId second = a.audio.play(a.hit, {.maxInstances = 2});
    VoiceId third = a.audio.play(a.hit, {.maxInstances = 2});
    EXPECT_FALSE(a.audio.playing(first));
    EXPECT_TRUE(a.audio.playing(second) && a.audio.playing(third));

    // The voice cap: a start of higher priority steals, one of lower priority is dropped.
    a.audio.stopAll();
    // Three voices of priority 1 fill the cap. Their maxInstances of 8 keeps the instance rule out
    // of the way, so only the voice cap decides what follows.
    a.audio.setVoiceCap(3);
    for (int i = 0; i < 3; ++i)
        a.audio.play(a.hit, {.maxInstances = 8, .priority = 1});
    EXPECT_EQ(a.audio.play(a.win, {.priority = 0}), 0u);
    EXPECT_NE(a.audio.play(a.win, {.priority = 2}), 0u);
    // The stolen voice ends as the new one starts, so the count stays at the cap of 3.
    EXPECT_EQ(a.audio.activeVoices(), 3);
}

TEST(AudioVoices, OneShotsEndWithTheirSoundAndLoopsRunUntilStopped) {
    AudioWorld a;
    VoiceId shot = a.audio.play(a.hit);
    VoiceId loop = a.audio.play(a.win, {.group = AudioGroup::Music, .loop = true});
    a.run(0.25f);
    EXPECT_TRUE(a.audio.playing(shot));
    // 15 frames and 6 more make 0.35 s, past the 0.3 s of the sound.
    a.run(0.1f);
    EXPECT_FALSE(a.audio.playing(shot));
    a.run(5);
    EXPECT_TRUE(a.audio.playing(loop));
    a.audio.stop(loop);
    EXPECT_FALSE(a.audio.playing(loop));
    // The record keeps plays in the order they were started, also after their voices have ended,
    // so the loop is entry 1.
    ASSERT_EQ(a.rec.plays().size(), 2u);
    EXPECT_TRUE(a.rec.plays()[1].loop);
    EXPECT_EQ(a.rec.plays()[1].sound, "win");
}

TEST(AudioVoices, MutedGroupsPlayNothingAndVolumesReachTheRecord) {
    AudioWorld a;
    VoiceId music = a.audio.play(a.win, {.group = AudioGroup::Music, .loop = true});
    a.audio.setGroupMuted(AudioGroup::Music, true);
    EXPECT_FALSE(a.audio.playing(music)) << "muting silences what plays";
    EXPECT_EQ(a.audio.play(a.win, {.group = AudioGroup::Music}), 0u);
    EXPECT_EQ(a.rec.groupGain(AudioGroup::Music), 0.f);

    a.audio.setGroupVolume(AudioGroup::Effects, 0.5f);
    ASSERT_NE(a.audio.play(a.hit, {.volume = 0.8f}), 0u);
    EXPECT_FLOAT_EQ(a.rec.plays().back().gain, 0.8f);
    // The record holds both numbers: gain is what the play asked for, volume is that times the
    // group's, 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(a.rec.plays().back().volume, 0.4f);
    a.audio.setGroupMuted(AudioGroup::Music, false);
    EXPECT_NE(a.audio.play(a.win, {.group = AudioGroup::Music}), 0u);
}

TEST(AudioVoices, TheAppAwayHoldsEveryVoiceAndThePausePanelLetsThemRingOut) {
    AudioWorld a;
    VoiceId shot = a.audio.play(a.hit);
    a.world.time().pause(PauseReason::Panel);
    a.run(0.1f);
    EXPECT_FALSE(a.audio.paused()) << "sounds of the last press ring out under the panel";
    Services::of(a.world).setAppPaused(true);
    // Checked before another frame runs: the pause has to reach the backend from the call itself.
    EXPECT_TRUE(a.rec.paused()) << "at once: no frames run while the app is away";
    // A second reason to hold. Each reason is released separately, and sound resumes only when
    // none is left.
    a.audio.setPaused("cutscene", true);
    a.run(0.1f);
    EXPECT_EQ(a.audio.play(a.win), 0u) << "nothing starts while held";
    a.run(2);
    EXPECT_TRUE(a.audio.playing(shot)) << "a held voice does not run out";
    Services::of(a.world).setAppPaused(false);
    a.run(0.1f);
    EXPECT_TRUE(a.audio.paused()) << "another reason still holds it";
    a.audio.setPaused("cutscene", false);
    a.run(0.1f);
    EXPECT_FALSE(a.rec.paused());
    EXPECT_TRUE(a.audio.playing(shot)) << "0.3 s of sound, 0.2 s of it heard so far";
    // Frames heard so far are 6 under the panel and 6 after the release; 9 more make 0.35 s, so
    // the 0.3 s sound is over.
    a.run(0.15f);
    EXPECT_FALSE(a.audio.playing(shot));
}

TEST(AudioMixer, ManyLoudVoicesStayUnderTheCeiling) {
    Mixer mixer(8000);
    SoundRecipe loud = blip(0.5f, Wave::Square);
    mixer.prepare(1, "loud", loud);
    waitUntilRendered(mixer);
    for (VoiceId v = 1; v <= 40; ++v)
        mixer.start(v, 1, AudioGroup::Effects, 1, false);
    // Room for 2000 frames of two interleaved channels, half of the 4000 frames the sound lasts.
    std::vector<float> out(2 * 2000);
    mixer.mix(out.data(), 2000, 2);
    EXPECT_LE(peak(out), 0.951f);
    EXPECT_GT(peak(out), 0.9f) << "limited, not silenced";
    // Frame 50, left and right.
    EXPECT_EQ(out[100], out[101]) << "the mono mix in both channels";
    EXPECT_LT(mixer.limiterGain(), 0.1f);
    mixer.mix(out.data(), 2000, 2); // the rest of the sound, then every voice is done
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, PauseStopAndGroupGainWithoutClicks) {
    Mixer mixer(8000);
    SoundRecipe tone;
    tone.loopLength = 0.5f;
    tone.tones.push_back({.duration = 0.5f, .frequency = 200, .attack = 0, .release = 0});
    mixer.prepare(1, "tone", tone);
    waitUntilRendered(mixer);
    mixer.start(7, 1, AudioGroup::Music, 1, true);
    std::vector<float> a(400), b(400), c(400);
    mixer.mix(a.data(), 400, 1);
    mixer.setPaused(true);
    mixer.mix(b.data(), 400, 1);
    EXPECT_EQ(peak(b), 0.f);
    mixer.setPaused(false);
    mixer.mix(b.data(), 400, 1);
    const std::vector<float> straight = renderSound(tone, 8000);
    // Resumed where it held: the second block continues the first (both through the same gains).
    EXPECT_NEAR(b[0] / straight[400], a[399] / straight[399], 0.05f);

    mixer.stop(7);
    mixer.mix(c.data(), 400, 1);
    float jump = 0;
    for (size_t i = 1; i < c.size(); ++i)
        jump = std::max(jump, std::abs(c[i] - c[i - 1]));
    // A 200 Hz sine at 8000 samples per second moves by at most about 0.16 between neighbours at
    // full scale, so 0.2 lets the wave pass but catches a hard cut.
    EXPECT_LT(jump, 0.2f) << "a stop fades out";
    EXPECT_EQ(mixer.voiceCount(), 0);

    mixer.start(8, 1, AudioGroup::Music, 1, true);
    mixer.setGroupGain(AudioGroup::Music, 0);
    mixer.mix(c.data(), 400, 1);
    // Only the end of the block is checked, which leaves the gain room to glide down to zero over
    // the 50 ms.
    EXPECT_LT(std::abs(c.back()), 0.01f);
}

TEST(AudioMixer, ASoundRendersMeanwhileAndAVoiceStartedEarlierBeginsOnceItIsThere) {
    Mixer mixer(8000);
    SoundRecipe music;
    music.loopLength = 3;
    music.tones.push_back({.duration = 3, .frequency = 220, .attack = 0, .release = 0});
    mixer.prepare(1, "music", music);
    // Started without waiting for the render. The voice must be kept until its samples exist, not
    // dropped.
    mixer.start(1, 1, AudioGroup::Music, 1, true);
    std::vector<float> out(800);
    waitUntilRendered(mixer);
    mixer.mix(out.data(), 800, 1);
    EXPECT_GT(peak(out), 0.3f);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

} // namespace
