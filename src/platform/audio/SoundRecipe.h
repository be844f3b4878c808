#pragma once
// A sound as a small recipe of tones, rendered to samples by the synthesiser (Synth.h). The
// game keeps its sounds as recipes, so the repository holds no recorded audio.
#include <string>
#include <vector>

namespace hl {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One layer of a sound: an oscillator with a pitch glide and an envelope.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0;        // seconds into the sound
    float duration = 0.1f;  // seconds, release included
    float frequency = 440;  // Hz at the start (noise: the low-pass cut-off it starts at)
    float frequencyEnd = 0; // Hz at the end, glided exponentially; 0 keeps the start's
    float gain = 1;
    float attack = 0.005f; // seconds of linear rise
    float decay = 0;       // exponential fall per second after the attack (0: held)
    float release = 0.03f; // seconds of linear fall at the end (no click)
    float vibratoHz = 0;
    float vibratoSemitones = 0;
};

struct SoundRecipe {
    std::vector<Tone> tones;
    float gain = 1;
    /// Loop length in seconds (0: once, as long as its last tone). Tones that run past a loop's
    /// end wrap to its start, so the seam is inaudible.
    float loopLength = 0;

    bool loops() const { return loopLength > 0; }
    /// Seconds from start to end (the loop length for loops).
    float length() const;
};

} // namespace hl
