#pragma once
// Software mixing: every sound rendered once when prepared (on a thread of the mixer's own, so
// the game starts without waiting), voices summed through their group's gain and a limiter, so
// any number of voices stays inside -1..1. An output device (the window's SDL audio) pulls
// blocks from mix() on its own thread; every call is thread-safe.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace hl {

class Mixer final : public AudioBackend {
  public:
    explicit Mixer(int sampleRate = 44100);
    /// Waits for sounds still being rendered.
    ~Mixer() override;

    void prepare(SoundId sound, std::string_view name, const SoundRecipe& recipe) override;
    void start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) override;
    void stop(VoiceId voice) override;
    void setGroupGain(AudioGroup group, float gain) override;
    void setPaused(bool paused) override;

    /// Fills `frames` frames of `channels` interleaved samples (the mono mix in every channel).
    void mix(float* out, int frames, int channels);
    int sampleRate() const { return sampleRate_; }
    int voiceCount() const;
    /// True once every prepared sound is rendered; a voice started before its sound is there
    /// begins when it is.
    bool ready() const;
    /// The limiter's gain just now (1: not limiting).
    float limiterGain() const;

  private:
    using Samples = std::shared_ptr<const std::vector<float>>;
    void render();
    struct Voice {
        VoiceId id;
        SoundId sound;
        Samples samples; // null until the sound is rendered
        size_t position = 0;
        AudioGroup group;
        float gain;
        bool loop;
        float fade = 1; // falls to 0 after a stop, so no voice ends with a click
        bool stopping = false;
    };

    mutable std::mutex mutex_;
    int sampleRate_;
    std::vector<Samples> sounds_; // SoundId - 1
    struct Job {
        SoundId sound;
        SoundRecipe recipe;
    };
    std::deque<Job> jobs_;
    std::condition_variable jobAdded_;
    bool quitting_ = false;
    std::thread renderer_; // started with the first job
    std::vector<Voice> voices_;
    float groupTarget_[kAudioGroupCount] = {1, 1};
    float groupGain_[kAudioGroupCount] = {1, 1};
    float limiter_ = 1;
    bool paused_ = false;
};

} // namespace hl
