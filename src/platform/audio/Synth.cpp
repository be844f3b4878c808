/*
 * Turns a recipe into one mono buffer. renderSound() sizes the buffer from length(), has addTone()
 * sum each tone into it, then scales the whole by a single gain. addTone() walks a tone sample by
 * sample, carrying phase, pitch, decay and noise state along, and oscillator() maps a phase within
 * 0..1 to a wave value within -1..1.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace hl {

float SoundRecipe::length() const {
    if (loops()) return loopLength;
    float end = 0;
    // Tones may overlap, so the latest end counts: 0.3 s from 0 and 0.4 s from 0.2 give 0.6 s, not
    // 0.7.
    for (const Tone& t : tones)
        end = std::max(end, t.start + t.duration);
    return end;
}

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kPeak = 0.9f;

// A sine table read with linear interpolation: rendering the music at start must stay cheap.
constexpr int kTableSize = 4096;
struct SineTable {
    // The extra entry lets sine() read values[i + 1] at index 4095 without wrapping.
    float values[kTableSize + 1];
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i)
            values[i] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
    }
};

// The phase must lie within 0..1, or the read leaves the table. A phase of 0.25 lands on entry
// 1024, the crest.
float sine(float phase) {
    static const SineTable table;
    const float at = phase * kTableSize;
    const int i = static_cast<int>(at);
    const float f = at - static_cast<float>(i);
    return table.values[i] + f * (table.values[i + 1] - table.values[i]);
}

float oscillator(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
    case Wave::Sine:
        return sine(phase);
    case Wave::Triangle:
        // Falls from 1 at phase 0 to -1 at 0.5, then climbs back.
        return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Square:
        return phase < 0.5f ? 1.f : -1.f;
    case Wave::Saw:
        return 2 * phase - 1;
    case Wave::Noise:
        // xorshift: the same recipe always renders the same samples
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 2147483648.f - 1;
    }
    return 0;
}

void addTone(const Tone& t, int sampleRate, std::vector<float>& out, bool wrap) {
    const auto total = static_cast<int64_t>(out.size());
    if (total == 0 || t.duration <= 0 || t.frequency <= 0) return;
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<int64_t>(std::lround(t.start * rate));
    const auto count = static_cast<int64_t>(std::lround(t.duration * rate));
    const auto attackEnd = static_cast<int64_t>(t.attack * rate);
    // A release longer than the tone makes this negative, so the tone starts already partly faded:
    // 100 samples with a release of 200 begin at half level. With no release it equals count, and
    // the division in the loop is never reached.
    const auto releaseFrom = count - static_cast<int64_t>(t.release * rate);
    const float endFrequency = t.frequencyEnd > 0 ? t.frequencyEnd : t.frequency;
    // Glide and decay as per-sample ratios: exponential curves without an exp per sample.
    const float glide = std::exp(std::log(endFrequency / t.frequency) / static_cast<float>(count));
    const float fall = t.decay > 0 ? std::exp(-t.decay / rate) : 1.f;
    // A frequency ratio less one: 12 semitones give 1, which doubles the pitch at the crest of the
    // vibrato.
    const float vibratoDepth = std::exp2(t.vibratoSemitones / 12) - 1;
    const float vibratoStep = t.vibratoHz / rate;
    const float noiseFilter = kTwoPi / rate;
    uint32_t noise = 0x9e3779b9u ^ static_cast<uint32_t>(t.frequency * 977.f);
    float phase = 0, vibratoPhase = 0, filtered = 0, frequency = t.frequency, decayed = 1;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= total) {
            if (!wrap) break;
            // In a loop of 1000 samples, a tone of 300 from sample 900 ends at index 199, added to
            // what is there.
            at %= total;
        }
        float level = 1;
        if (i < attackEnd) {
            level = static_cast<float>(i) / static_cast<float>(attackEnd);
        } else {
            // The decay starts from full level once the attack is over, so a long attack does not
            // use any of it up.
            level = decayed;
            decayed *= fall;
        }
        if (i >= releaseFrom)
            level *= static_cast<float>(count - i) / static_cast<float>(count - releaseFrom);
        float now = frequency;
        if (vibratoDepth > 0) {
            now *= 1 + vibratoDepth * sine(vibratoPhase);
            vibratoPhase += vibratoStep;
            // Keeps the phase within the range sine() can look up.
            vibratoPhase -= std::floor(vibratoPhase);
        }
        frequency *= glide;
        float sample = oscillator(t.wave, phase, noise);
        if (t.wave == Wave::Noise) {
            // One-pole low-pass: the "frequency" of noise is its brightness.
            const float k = std::min(now * noiseFilter, 1.f);
            filtered += k * (sample - filtered);
            sample = filtered;
        } else {
            phase += now / rate;
            phase -= std::floor(phase);
        }
        out[static_cast<size_t>(at)] += sample * t.gain * level;
    }
}

} // namespace

std::vector<float> renderSound(const SoundRecipe& recipe, int sampleRate) {
    const auto frames = static_cast<size_t>(std::lround(recipe.length() * static_cast<float>(sampleRate)));
    std::vector<float> out(frames, 0.f);
    for (const Tone& t : recipe.tones)
        addTone(t, sampleRate, out, recipe.loops());
    // Too loud a recipe is scaled down to fit rather than clipped.
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s * recipe.gain));
    // The peak already includes the recipe's gain, so that gain is multiplied in again here: gain
    // 2 on a raw peak of 0.9 measures 1.8, and the result is 1, leaving the loudest sample at 0.9.
    const float gain = peak > kPeak ? recipe.gain * kPeak / peak : recipe.gain;
    for (float& s : out)
        s *= gain;
    return out;
}

} // namespace hl
