/*
 * Builds the game's sounds as data: a recipe is a list of tones, each with a start, a length, a
 * pitch and a fade, plus an overall gain. Small builders make plucked notes, pitch sweeps and
 * filtered noise, recipe() bundles them, and gameSoundRecipes() returns the bundles under the
 * names the sound table refers to. The slowing wheel ticks and the level's music are computed in
 * loops; the other recipes are written out as literals. Nothing here plays a sound or keeps state
 * between calls.
 */
#include "services/SoundRecipes.h"

namespace hatchline {
namespace {

using hl::SoundRecipe;
using hl::Tone;
using hl::Wave;

// Notes of the tunes (Hz).
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.f, A4 = 440.f, B4 = 493.88f;
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f, A5 = 880.f;
constexpr float C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.f;
constexpr float Eb4 = 311.13f;

// A plucked note: quick attack, exponential fall.
Tone pluck(float frequency, float start, float duration, float gain, Wave wave = Wave::Triangle,
           float decay = 8) {
    // Attack and release are fixed, so a note's character comes from its wave, length and decay.
    // Decay runs from 1.2 for the music's sustained bass to 60 for the dry ticks of the wheel.
    return {.wave = wave,
            .start = start,
            .duration = duration,
            .frequency = frequency,
            .gain = gain,
            .attack = 0.004f,
            .decay = decay,
            .release = 0.04f};
}

// A pitch sweep.
Tone sweep(Wave wave, float from, float to, float duration, float gain, float start = 0, float decay = 0,
           float attack = 0.005f) {
    // Start is the sixth argument here but the second in pluck(), and since both neighbours are
    // floats a swapped order still compiles. The release follows the length: a 0.9 s sweep gets
    // 0.27 s.
    return {.wave = wave,
            .start = start,
            .duration = duration,
            .frequency = from,
            .frequencyEnd = to,
            .gain = gain,
            .attack = attack,
            .decay = decay,
            .release = duration * 0.3f};
}

// Filtered noise: `bright` and `dark` are its cut-off at the start and the end.
Tone hiss(float bright, float dark, float duration, float gain, float start = 0, float decay = 0,
          float attack = 0.003f) {
    // Noise carries its cut-off in the two frequency fields, so sweep() serves unchanged, release
    // rule included. The second value may be the higher one: launch opens from 700 to 3500 for a
    // rising rush.
    return sweep(Wave::Noise, bright, dark, duration, gain, start, decay, attack);
}

// Takes the tones by value, so a list built in a loop can be moved in without a copy.
SoundRecipe recipe(std::vector<Tone> tones, float gain = 1) {
    // The loop length keeps its default here; only levelMusicRecipe() sets one.
    SoundRecipe r;
    r.tones = std::move(tones);
    r.gain = gain;
    return r;
}

// The wheel's ticks slow down as it does.
SoundRecipe wheelSpin() {
    std::vector<Tone> ticks;
    float at = 0, gap = 0.06f;
    // The gap grows by 9% a tick: ticks fall at 0, 0.06, 0.125 s and so on, the 16th and last at
    // about 1.76 s. The growth must stay above zero gap, or the loop would not reach 1.8 s.
    while (at < 1.8f) {
        ticks.push_back(pluck(1800, at, 0.03f, 0.5f, Wave::Square, 60));
        at += gap;
        gap *= 1.09f;
    }
    return recipe(std::move(ticks), 0.6f);
}

} // namespace

// The names must match the `sound` strings of the sound table. The table's compile-time check
// covers the number and order of its events but not these strings, so a rename has to be made in
// both places.
std::vector<NamedRecipe> gameSoundRecipes() {
    return {
        {"egg_bought",
         recipe({sweep(Wave::Sine, 420, 760, 0.1f, 0.8f, 0, 10), pluck(C6, 0.06f, 0.25f, 0.45f)})},
        {"pick_up", recipe({sweep(Wave::Sine, 380, 620, 0.09f, 0.7f, 0, 8)})},
        {"drop_back",
         recipe({sweep(Wave::Triangle, 620, 360, 0.12f, 0.7f, 0, 6), hiss(900, 300, 0.06f, 0.3f)})},
        {"merge",
         recipe({pluck(E5, 0, 0.3f, 0.6f, Wave::Sine, 6), pluck(A5, 0.07f, 0.35f, 0.6f, Wave::Sine, 6),
                 pluck(E6, 0.14f, 0.4f, 0.35f, Wave::Sine, 7), hiss(9000, 5000, 0.3f, 0.12f, 0.1f, 8)})},
        {"launch",
         recipe({hiss(700, 3500, 0.3f, 0.55f, 0, 0, 0.05f), sweep(Wave::Sine, 260, 620, 0.25f, 0.5f, 0, 4)})},
        {"hatch",
         recipe({hiss(5000, 2000, 0.06f, 0.7f), sweep(Wave::Sine, 900, 380, 0.12f, 0.6f, 0.02f, 10),
                 pluck(G5, 0.1f, 0.35f, 0.35f, Wave::Sine, 6), pluck(C6, 0.17f, 0.4f, 0.3f, Wave::Sine, 6)})},
        {"enemy_hatch",
         recipe({hiss(3000, 1200, 0.07f, 0.6f), sweep(Wave::Triangle, 420, 160, 0.2f, 0.55f, 0.02f, 8)})},
        {"upgrade", recipe({sweep(Wave::Triangle, 330, 660, 0.18f, 0.5f, 0, 3),
                            pluck(G5, 0.12f, 0.3f, 0.45f, Wave::Sine, 6),
                            pluck(C6, 0.2f, 0.45f, 0.45f, Wave::Sine, 5)})},
        {"dino_hit",
         recipe({sweep(Wave::Sine, 200, 90, 0.13f, 0.9f, 0, 20), hiss(1800, 600, 0.05f, 0.35f, 0, 30)})},
        {"enemy_hit",
         recipe({sweep(Wave::Triangle, 160, 70, 0.15f, 0.9f, 0, 18), hiss(900, 300, 0.06f, 0.3f, 0, 30)})},
        {"tower_shot",
         recipe({sweep(Wave::Triangle, 900, 520, 0.1f, 0.6f, 0, 18), hiss(4000, 2000, 0.05f, 0.2f)})},
        {"spear_hit",
         recipe({hiss(3000, 1200, 0.05f, 0.6f, 0, 40), sweep(Wave::Sine, 320, 180, 0.1f, 0.7f, 0, 18)})},
        {"fireball_hit",
         recipe({hiss(1400, 200, 0.4f, 0.8f, 0, 6), sweep(Wave::Sine, 130, 55, 0.3f, 0.8f, 0, 8)})},
        {"unit_falls",
         recipe({sweep(Wave::Triangle, 480, 180, 0.32f, 0.6f, 0, 5), hiss(600, 200, 0.2f, 0.2f, 0.05f, 10)})},
        {"boss_falls", recipe({sweep(Wave::Triangle, 320, 70, 0.9f, 0.7f, 0, 2.5f),
                               hiss(900, 90, 0.8f, 0.5f, 0, 3), pluck(C5, 0.35f, 0.6f, 0.35f),
                               pluck(E5, 0.45f, 0.6f, 0.35f), pluck(G5, 0.55f, 0.8f, 0.35f)})},
        {"stage_change",
         recipe({pluck(C5, 0, 0.3f, 0.5f), pluck(E5, 0.1f, 0.3f, 0.5f), pluck(G5, 0.2f, 0.3f, 0.5f),
                 pluck(C6, 0.3f, 0.7f, 0.55f, Wave::Triangle, 3)})},
        {"base_hit",
         recipe({sweep(Wave::Sine, 120, 55, 0.28f, 1, 0, 9), hiss(500, 120, 0.2f, 0.45f, 0, 12)})},
        {"base_falling",
         recipe({hiss(400, 60, 1.3f, 0.8f, 0, 1.5f, 0.05f), sweep(Wave::Sine, 95, 38, 1.3f, 0.9f, 0, 1.8f),
                 pluck(Eb4, 0.2f, 0.8f, 0.3f), pluck(C4, 0.5f, 0.9f, 0.3f)})},
        {"meteor_whoosh", recipe({hiss(300, 2600, 0.9f, 0.7f, 0, 0, 0.45f),
                                  sweep(Wave::Sine, 180, 90, 0.9f, 0.25f, 0, 0, 0.4f)})},
        {"meteor_blast",
         recipe({hiss(2500, 90, 1.1f, 1, 0, 3.5f), sweep(Wave::Sine, 85, 32, 0.9f, 1, 0, 3.5f)})},
        {"money_landing", recipe({pluck(G6, 0, 0.12f, 0.45f, Wave::Sine, 28),
                                  pluck(2093, 0.035f, 0.12f, 0.35f, Wave::Sine, 28)})},
        {"button",
         recipe({sweep(Wave::Sine, 1100, 850, 0.045f, 0.7f, 0, 40), hiss(7000, 5000, 0.012f, 0.2f)})},
        {"refused", recipe({sweep(Wave::Square, 190, 165, 0.09f, 0.25f, 0, 6),
                            sweep(Wave::Square, 165, 145, 0.11f, 0.25f, 0.1f, 6)})},
        {"speed_boost", recipe({sweep(Wave::Triangle, 380, 1250, 0.32f, 0.6f, 0, 1),
                                hiss(1500, 6000, 0.3f, 0.25f, 0, 2, 0.1f)})},
        {"wheel_spin", wheelSpin()},
        {"wheel_stop",
         recipe({pluck(G5, 0, 0.5f, 0.5f, Wave::Sine, 4), pluck(C6, 0, 0.6f, 0.45f, Wave::Sine, 4),
                 pluck(E6, 0.08f, 0.7f, 0.4f, Wave::Sine, 4)})},
        {"card_opened",
         recipe({pluck(G5, 0, 0.35f, 0.4f, Wave::Sine, 5), pluck(B4 * 2, 0.06f, 0.35f, 0.4f, Wave::Sine, 5),
                 pluck(D5 * 2, 0.12f, 0.4f, 0.4f, Wave::Sine, 5),
                 pluck(G6, 0.18f, 0.6f, 0.35f, Wave::Sine, 4), hiss(9000, 6000, 0.5f, 0.1f, 0.05f, 4)})},
        {"level_won",
         recipe({pluck(C5, 0, 0.25f, 0.5f), pluck(E5, 0.12f, 0.25f, 0.5f), pluck(G5, 0.24f, 0.25f, 0.5f),
                 pluck(C6, 0.36f, 1.1f, 0.5f, Wave::Triangle, 2), pluck(E5, 0.36f, 1.1f, 0.3f, Wave::Sine, 2),
                 pluck(G5, 0.36f, 1.1f, 0.3f, Wave::Sine, 2)})},
        {"level_failed",
         recipe({pluck(G4, 0, 0.4f, 0.5f, Wave::Triangle, 3), pluck(Eb4, 0.3f, 0.4f, 0.5f, Wave::Triangle, 3),
                 pluck(C4, 0.6f, 1.0f, 0.5f, Wave::Triangle, 2)})},
        {"level_music", levelMusicRecipe()},
    };
}

// Lays down 12 tones a bar (three pad notes, a bass note, eight arpeggio notes) and four melody
// notes on top, 100 in all. Times are in seconds: a beat is about 0.714, a bar 2.857 and the loop
// 22.86.
hl::SoundRecipe levelMusicRecipe() {
    // C, A minor, F, G: two bars each at 84 beats a minute, a soft pad, a plucked arpeggio and
    // a bass note on every bar.
    constexpr float beat = 60.f / 84.f, bar = 4 * beat;
    constexpr float F4 = 349.23f, D4 = 293.66f;
    struct Chord {
        float root, notes[3];
    };
    // Notes are listed from low to high, because the arpeggio's index pattern relies on that to
    // climb. Dividing by 2 or 4 drops a note one or two octaves: A4 / 4 is a 110 Hz bass.
    const Chord chords[] = {{C4 / 2, {C4, E4, G4}},
                            {A4 / 4, {A4 / 2, C4, E4}},
                            {F4 / 2, {F4 / 2, A4 / 2, C4}},
                            {G4 / 2, {G4 / 2, B4 / 2, D4}}};
    SoundRecipe music;
    // Must agree with the bar count of the loop below and with the four chords of two bars each.
    music.loopLength = 8 * bar;
    music.gain = 0.9f;
    for (int b = 0; b < 8; ++b) {
        // Integer division holds each chord for two bars: bars 4 and 5 both give index 2, the F
        // chord.
        const Chord& chord = chords[b / 2];
        const float at = static_cast<float>(b) * bar;
        // A pad note lasts 0.4 s longer than its bar and fades in over 0.6 s, so neighbouring
        // chords overlap instead of leaving a hole at the bar line.
        for (float note : chord.notes)
            music.tones.push_back({.wave = Wave::Sine,
                                   .start = at,
                                   .duration = bar + 0.4f,
                                   .frequency = note,
                                   .gain = 0.11f,
                                   .attack = 0.6f,
                                   .release = 0.8f,
                                   .vibratoHz = 4.5f,
                                   .vibratoSemitones = 0.04f});
        music.tones.push_back(pluck(chord.root, at, bar, 0.22f, Wave::Sine, 1.2f));
        // Up the chord and back, an octave higher, in eighths.
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            // The indices in `order` must stay within 0..2, the three notes of a chord.
            const float note = chord.notes[order[i]] * 2;
            // The first eighth is louder, which marks the start of the bar.
            const float gain = i == 0 ? 0.14f : 0.09f;
            // Eighths are about 0.357 s apart but ring for 0.9 s, so two or three of them sound
            // together.
            music.tones.push_back(
                pluck(note, at + static_cast<float>(i) * beat / 2, 0.9f, gain, Wave::Triangle, 4));
        }
    }
    // A short tune over the last two bars, so the loop breathes.
    const float tune = 6 * bar;
    const float melody[] = {G5, E5, D5, C5};
    // One note a beat from 17.14 s on. The last starts at about 19.29 s and lasts 1.07 s, which
    // leaves most of the final bar to the chords before the loop restarts.
    for (int i = 0; i < 4; ++i)
        music.tones.push_back(
            pluck(melody[i], tune + static_cast<float>(i) * beat, beat * 1.5f, 0.08f, Wave::Sine, 2));
    return music;
}

} // namespace hatchline
