#pragma once
// The engine's audio: a bank of synthesised sounds, voices started once or looping, two volume
// groups with mutes, pause (with the app, or while a full-screen ad plays) and a voice cap, in
// front of one backend. One Audio per world; headless runs and tests record what plays.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace hl {

class World;
class RecordingAudio;

struct PlayOptions {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    bool loop = false;
    /// A start of the same sound sooner than this after the last is dropped (seconds, real).
    float minInterval = 0;
    /// Voices of the same sound at once; the oldest makes room for a new one.
    int maxInstances = 4;
    /// When every voice is taken, a start steals the oldest voice of no higher priority, or is
    /// dropped.
    int priority = 0;
};

class Audio {
  public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The audio of `world`, made with the recording backend on first use.
    static Audio& of(World& world);

    /// Adds a sound (or replaces the one of that name); prepared by the backend at once.
    SoundId addSound(std::string name, SoundRecipe recipe);
    /// 0 when there is no such sound.
    SoundId soundId(std::string_view name) const;
    size_t soundCount() const { return sounds_.size(); }

    /// Starts a voice; 0 when nothing started (unknown sound, its group muted, rate limit,
    /// no voice free).
    VoiceId play(SoundId sound, const PlayOptions& options = {});
    VoiceId play(std::string_view name, const PlayOptions& options = {}) {
        return play(soundId(name), options);
    }
    void stop(VoiceId voice);
    void stopAll();
    bool playing(VoiceId voice) const;

    void setGroupVolume(AudioGroup group, float volume);
    /// A muted group starts nothing and silences its voices at once.
    void setGroupMuted(AudioGroup group, bool muted);

    /// Holds every voice while any reason holds ("app", "ad", ...); starts wait too (dropped).
    void setPaused(std::string_view reason, bool paused);
    bool paused() const { return !pauseReasons_.empty(); }

    /// Voices at once, at most.
    void setVoiceCap(int voices) { voiceCap_ = voices < 1 ? 1 : voices; }
    int voiceCap() const { return voiceCap_; }
    int activeVoices() const { return static_cast<int>(voices_.size()); }
    int peakVoices() const { return peakVoices_; }

    /// Replaces the backend (the window's sound device); every sound is prepared on it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// The default backend; null once replaced.
    RecordingAudio* recording();

    /// Advances the audio clock by real seconds (not while paused) and retires ended voices.
    void advance(float realSeconds);
    double clock() const { return clock_; }

  private:
    struct SoundEntry {
        std::string name;
        SoundRecipe recipe;
        float length = 0;
        double lastStart = -1e9;
    };
    struct Voice {
        VoiceId id;
        SoundId sound;
        AudioGroup group;
        double started;
        double ends; // infinity for loops
        int priority;
    };
    static size_t index(AudioGroup g) { return static_cast<size_t>(g); }
    void attach(World& world);
    void applyGroup(AudioGroup group);
    bool makeRoom(SoundId sound, const PlayOptions& options);
    void retire(size_t voiceIndex);

    World* world_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<SoundEntry> sounds_; // SoundId - 1
    std::vector<Voice> voices_;      // oldest first
    struct Group {
        float volume = 1;
        bool muted = false;
    } groups_[kAudioGroupCount];
    std::set<std::string, std::less<>> pauseReasons_;
    VoiceId nextVoice_ = 1;
    int voiceCap_ = 16;
    int peakVoices_ = 0;
    double clock_ = 0;
};

/// The audio of the current world.
Audio& audio();

} // namespace hl
