#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <vector>

#include "platform/audio/Synth.h"

namespace hl::web {
namespace {

constexpr int kSampleRate = 44100;

// clang-format off
EM_JS(int, hl_audio_open, (int rate), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) return 0;
  let ctx;
  try { ctx = new Context({ sampleRate: rate }); } catch (e) { return 0; }
  const groups = [ctx.createGain(), ctx.createGain()];
  groups.forEach(function (g) { g.connect(ctx.destination); });
  Module["hlAudio"] = { ctx: ctx, groups: groups, buffers: new Map(), voices: new Map(), paused: false };
  // Browsers let sound start only from a player's gesture.
  const wake = function () {
    const a = Module["hlAudio"];
    if (!a.paused && a.ctx.state === "suspended") a.ctx.resume();
  };
  ["touchend", "mouseup", "keydown"].forEach(function (type) { globalThis.addEventListener(type, wake, true); });
  return 1;
});
EM_JS(void, hl_audio_prepare, (int sound, const float* samples, int count, int rate), {
  const a = Module["hlAudio"];
  const buffer = a.ctx.createBuffer(1, Math.max(count, 1), rate);
  if (count > 0) buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  a.buffers.set(sound, buffer);
});
EM_JS(void, hl_audio_start, (int voice, int sound, int group, double gain, int loop), {
  const a = Module["hlAudio"];
  const buffer = a.buffers.get(sound);
  if (!buffer) return;
  const source = a.ctx.createBufferSource();
  source.buffer = buffer;
  source.loop = loop !== 0;
  const level = a.ctx.createGain();
  level.gain.value = gain;
  source.connect(level);
  level.connect(a.groups[group]);
  source.onended = function () { a.voices.delete(voice); level.disconnect(); };
  a.voices.set(voice, source);
  source.start();
});
EM_JS(void, hl_audio_stop, (int voice), {
  const a = Module["hlAudio"];
  const source = a.voices.get(voice);
  if (!source) return;
  a.voices.delete(voice);
  try { source.stop(); } catch (e) {}
});
EM_JS(void, hl_audio_group_gain, (int group, double gain), {
  Module["hlAudio"].groups[group].gain.value = gain;
});
EM_JS(void, hl_audio_pause, (int paused), {
  const a = Module["hlAudio"];
  a.paused = paused !== 0;
  if (a.paused) a.ctx.suspend(); else a.ctx.resume();
});
// clang-format on

class WebAudio final : public AudioBackend {
  public:
    void prepare(SoundId sound, std::string_view, const SoundRecipe& recipe) override {
        const std::vector<float> samples = renderSound(recipe, kSampleRate);
        hl_audio_prepare(static_cast<int>(sound), samples.data(), static_cast<int>(samples.size()),
                         kSampleRate);
    }
    void start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) override {
        hl_audio_start(static_cast<int>(voice), static_cast<int>(sound), static_cast<int>(group), gain,
                       loop ? 1 : 0);
    }
    void stop(VoiceId voice) override { hl_audio_stop(static_cast<int>(voice)); }
    void setGroupGain(AudioGroup group, float gain) override {
        hl_audio_group_gain(static_cast<int>(group), gain);
    }
    void setPaused(bool paused) override { hl_audio_pause(paused ? 1 : 0); }
};

} // namespace

std::unique_ptr<AudioBackend> openWebAudio() {
    if (!hl_audio_open(kSampleRate)) return nullptr;
    return std::make_unique<WebAudio>();
}

} // namespace hl::web
