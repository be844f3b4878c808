/*
 * Plays synthesised sounds through the browser's Web Audio API. The C++ class renders each recipe
 * to samples and forwards calls to small JavaScript functions, which share one state object on
 * Module. That object exists once hl_audio_open() has succeeded, so openWebAudio() calls it before
 * making a backend. The AudioContext itself is made on the first user input, as browsers hold back
 * sound until then; gains, the pause flag and loops requested earlier are remembered and applied
 * at that point.
 */
#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <vector>

#include "platform/audio/Synth.h"

namespace hl::web {
namespace {

// The context plays buffers of any rate, so sounds are rendered before it exists.
constexpr int kSampleRate = 44100;

// `Module.hlAudio` holds the sounds' samples until the context is made, then their buffers.
// Loops started before it (the music) begin with it; effects from before it are long over.
// A context the browser refuses leaves the page silent, never broken.
// clang-format off
EM_JS(int, hl_audio_open, (), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) return 0;
  const a = { ctx: null, failed: false, samples: new Map(), buffers: new Map(), voices: new Map(),
              waiting: new Map(), gains: [1, 1], groups: [], paused: false };
  Module["hlAudio"] = a;
  a.buffer = function (sound) {
    // Buffers are made on first use and kept. A sound that was never prepared yields undefined,
    // and play() then does nothing.
    let buffer = a.buffers.get(sound);
    const samples = a.samples.get(sound);
    if (!buffer && samples) {
      // A buffer of length 0 is an error in Web Audio, so an empty sound gets one silent sample.
      buffer = a.ctx.createBuffer(1, Math.max(samples.length, 1), samples.rate);
      if (samples.length > 0) buffer.copyToChannel(samples, 0);
      a.buffers.set(sound, buffer);
    }
    return buffer;
  };
  a.play = function (voice, sound, group, gain, loop) {
    const buffer = a.buffer(sound);
    if (!buffer) return;
    const source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    const level = a.ctx.createGain();
    level.gain.value = gain;
    // Each voice runs through its own gain, then its group's gain, then to the output, so a
    // group's volume also changes voices that are already playing.
    source.connect(level);
    level.connect(a.groups[group]);
    source.onended = function () {
      // The ended event arrives later, when the same voice number may already belong to a newer
      // source; the comparison keeps that one registered.
      if (a.voices.get(voice) === source) a.voices.delete(voice);
      level.disconnect();
    };
    a.voices.set(voice, source);
    source.start();
  };
  const wake = function () {
    if (a.failed) return;
    if (!a.ctx) {
      try {
        a.ctx = new Context();
      } catch (e) {
        // Remembered so that later input doesn't try again, and hl_audio_start() stops queuing
        // loops.
        a.failed = true;
        console.log("hatchline: no sound (" + e.message + ")");
        return;
      }
      a.groups = a.gains.map(function (gain) {
        const node = a.ctx.createGain();
        node.gain.value = gain;
        node.connect(a.ctx.destination);
        return node;
      });
      // Must follow the creation of the groups, because play() connects to them.
      a.waiting.forEach(function (v, voice) { a.play(voice, v.sound, v.group, v.gain, true); });
      a.waiting.clear();
      if (a.paused) a.ctx.suspend().catch(function () {});
    }
    // A phone may suspend the context again (a call); the next touch resumes it.
    if (!a.paused && a.ctx.state !== "running") a.ctx.resume().catch(function () {});
  };
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
    // Listening in the capture phase lets this run even if an element of the page stops the event
    // from spreading.
    globalThis.addEventListener(type, wake, true);
  });
  return 1;
});
// `samples` is a byte address and HEAPF32 counts in floats, so address 4096 becomes index 1024.
// slice() copies, which is needed because the caller's vector is gone once prepare() returns.
// Dropping the old buffer makes the next start use the new samples.
EM_JS(void, hl_audio_prepare, (int sound, const float* samples, int count, int rate), {
  const a = Module["hlAudio"];
  const copy = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
  copy.rate = rate;
  a.samples.set(sound, copy);
  a.buffers.delete(sound);
});
// Before the context exists a loop is queued under its voice number, while a one-shot effect is
// dropped.
EM_JS(void, hl_audio_start, (int voice, int sound, int group, double gain, int loop), {
  const a = Module["hlAudio"];
  if (a.ctx) a.play(voice, sound, group, gain, loop !== 0);
  else if (loop !== 0 && !a.failed) a.waiting.set(voice, { sound: sound, group: group, gain: gain });
});
// Clearing the queue as well keeps a loop stopped before the first input from starting with the
// context.
EM_JS(void, hl_audio_stop, (int voice), {
  const a = Module["hlAudio"];
  a.waiting.delete(voice);
  const source = a.voices.get(voice);
  if (!source) return;
  a.voices.delete(voice);
  try { source.stop(); } catch (e) {}
});
// The value is stored in either case, as the group nodes take their first gain from this array. It
// has two entries, so groups are 0 and 1.
EM_JS(void, hl_audio_group_gain, (int group, double gain), {
  const a = Module["hlAudio"];
  a.gains[group] = gain;
  if (a.ctx) a.groups[group].gain.value = gain;
});
// Without a context only the flag is kept, and the first input then creates the context and
// suspends it at once.
EM_JS(void, hl_audio_pause, (int paused), {
  const a = Module["hlAudio"];
  a.paused = paused !== 0;
  if (!a.ctx) return;
  (a.paused ? a.ctx.suspend() : a.ctx.resume()).catch(function () {});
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

// Returns nullptr when the browser has no AudioContext, so the caller must be ready to go without
// a backend.
std::unique_ptr<AudioBackend> openWebAudio() {
    if (!hl_audio_open()) return nullptr;
    return std::make_unique<WebAudio>();
}

} // namespace hl::web
