#include "app/window/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/Mixer.h"

namespace hl {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

class SdlAudio final : public AudioBackend {
  public:
    ~SdlAudio() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string* error) {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024; // about 23 ms: a tap sounds at once
        want.callback = &SdlAudio::callback;
        want.userdata = this;
        // No changes allowed: SDL converts, so the mixer's rate and layout are the device's.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void prepare(SoundId sound, std::string_view name, const SoundRecipe& recipe) override {
        mixer_.prepare(sound, name, recipe);
    }
    void start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) override {
        mixer_.start(voice, sound, group, gain, loop);
    }
    void stop(VoiceId voice) override { mixer_.stop(voice); }
    void setGroupGain(AudioGroup group, float gain) override { mixer_.setGroupGain(group, gain); }
    // The device keeps running and the mixer gives silence, so resuming has no start-up delay.
    void setPaused(bool paused) override { mixer_.setPaused(paused); }

  private:
    static void callback(void* self, Uint8* stream, int bytes) {
        const int frames = bytes / static_cast<int>(sizeof(float)) / kChannels;
        static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<float*>(stream), frames, kChannels);
    }

    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_{kRate};
};

// Linux's sound library prints its probing on the error stream when a machine has no sound
// card; the player gets SDL's reason in one line of ours instead.
class QuietErrorStream {
  public:
    QuietErrorStream() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietErrorStream() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietErrorStream(const QuietErrorStream&) = delete;
    QuietErrorStream& operator=(const QuietErrorStream&) = delete;

  private:
    int saved_;
};

} // namespace

std::unique_ptr<AudioBackend> openSdlAudio(std::string* error) {
    QuietErrorStream quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open(error)) return nullptr; // its destructor quits the subsystem
    return audio;
}

} // namespace hl
