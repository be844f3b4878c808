#pragma once
// The default audio backend: renders nothing and records what was played, when and how loud
// (headless runs and tests read it).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace hl {

class World;

struct AudioPlay {
    std::string sound;
    AudioGroup group = AudioGroup::Effects;
    VoiceId voice = 0;
    float gain = 0;   // the voice's own
    float volume = 0; // as heard: the voice's gain times its group's
    bool loop = false;
    double gameTime = 0;
    double realTime = 0;
    uint64_t frame = 0;
};

class RecordingAudio final : public AudioBackend {
  public:
    /// Keeps the latest `keep` plays: a battle plays a sound for every hit, and runs are long.
    explicit RecordingAudio(World& world, size_t keep = 4096) : world_(world), keep_(keep) {}

    void prepare(SoundId sound, std::string_view name, const SoundRecipe& recipe) override;
    void start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) override;
    void stop(VoiceId voice) override;
    void setGroupGain(AudioGroup group, float gain) override;
    void setPaused(bool paused) override { paused_ = paused; }

    const std::deque<AudioPlay>& plays() const { return plays_; }
    uint64_t playCount() const { return playCount_; }
    /// Plays of one sound among those kept.
    int count(std::string_view sound) const;
    void clear() { plays_.clear(); }
    float groupGain(AudioGroup group) const { return groupGain_[static_cast<size_t>(group)]; }
    bool paused() const { return paused_; }
    size_t preparedSounds() const { return names_.size(); }

  private:
    World& world_;
    size_t keep_;
    std::vector<std::string> names_; // SoundId - 1
    std::deque<AudioPlay> plays_;
    uint64_t playCount_ = 0;
    float groupGain_[kAudioGroupCount] = {1, 1};
    bool paused_ = false;
};

} // namespace hl
