#pragma once
// What an audio backend supplies. The engine's Audio decides what plays (caps, rate limits,
// mutes, pauses); a backend only makes it heard, or records it. Backends: Mixer (software
// mixing, which the window's SDL device pulls from), RecordingAudio (headless runs and tests).
// A browser's WebAudio maps one to one: prepare = decode an AudioBuffer from the rendered
// samples (renderSound), start = a buffer source into the group's GainNode, setGroupGain =
// that node's gain, setPaused = suspend/resume of the context.
#include <cstdint>
#include <string_view>

#include "platform/audio/SoundRecipe.h"

namespace hl {

using SoundId = uint32_t;
using VoiceId = uint32_t; // 0: no voice

/// Volume groups: each has its own volume and mute; the settings switch them.
enum class AudioGroup { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

class AudioBackend {
  public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    /// Once per sound, before it is first started: render or upload it.
    virtual void prepare(SoundId sound, std::string_view name, const SoundRecipe& recipe) = 0;
    /// Starts a new voice of `sound` at `gain` (0..1, before its group's gain). A voice that is
    /// not looping ends by itself with its sound.
    virtual void start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) = 0;
    /// Ends a voice at once; unknown or finished voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    /// The group's volume times its mute (0 when muted).
    virtual void setGroupGain(AudioGroup group, float gain) = 0;
    /// Everything holds where it is while paused and goes on from there.
    virtual void setPaused(bool paused) = 0;
};

} // namespace hl
