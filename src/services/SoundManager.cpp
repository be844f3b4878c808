/*
 * Turns game events into sounds through the current world's audio. Sound ids and the music voice
 * sit in that world's statics, so the static calls work without an instance and share one bank,
 * which is filled on first use if awake has not done so. awake also applies the saved switches and
 * ties the interface's clicked and refused events to their sounds.
 */
#include "services/SoundManager.h"

#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "services/GameSettings.h"
#include "services/SoundRecipes.h"
#include "services/SoundTable.h"

namespace hatchline {
namespace {

// The sounds of the table as the world's audio numbers them, and the music's voice.
struct GameSoundBank {
    bool loaded = false;
    hl::SoundId ids[kGameSoundCount] = {};
    // The voice last returned for the music, which PlayMusic checks and StopMusic sets back to 0.
    hl::VoiceId music = 0;
};

// Null outside a running world.
GameSoundBank* bank(hl::Audio*& audio) {
    hl::World* world = hl::World::currentOrNull();
    if (!world) return nullptr;
    // Written only when there is a world, so callers must test the returned pointer before they
    // touch audio.
    audio = &hl::Audio::of(*world);
    GameSoundBank& sounds = world->statics<GameSoundBank>();
    if (!sounds.loaded) SoundManager::LoadSounds(*audio);
    return &sounds;
}

} // namespace

void SoundManager::LoadSounds(hl::Audio& audio) {
    // Recipes are added only to an audio that holds no sounds yet; a repeated call skips this and
    // just looks the ids up again.
    if (audio.soundCount() == 0)
        for (NamedRecipe& sound : gameSoundRecipes())
            audio.addSound(std::move(sound.name), std::move(sound.recipe));
    GameSoundBank& sounds = hl::World::current().statics<GameSoundBank>();
    // Ids are stored under the event's enum value, so the order of the table's rows does not
    // matter. An event without a row keeps the initial id.
    for (const SoundCue& cue : soundTable())
        sounds.ids[static_cast<int>(cue.event)] = audio.soundId(cue.sound);
    sounds.loaded = true;
}

void SoundManager::Play(GameSound event) {
    hl::Audio* audio = nullptr;
    GameSoundBank* sounds = bank(audio);
    if (!sounds) return;
    audio->play(sounds->ids[static_cast<int>(event)], soundCue(event).options);
}

void SoundManager::PlayMusic() {
    hl::Audio* audio = nullptr;
    GameSoundBank* sounds = bank(audio);
    // Music that is still playing is left alone, so repeated calls neither restart the loop nor
    // lay a second one over it.
    if (!sounds || audio->playing(sounds->music)) return;
    sounds->music = audio->play(sounds->ids[static_cast<int>(GameSound::LevelMusic)],
                                soundCue(GameSound::LevelMusic).options);
}

void SoundManager::StopMusic() {
    hl::Audio* audio = nullptr;
    GameSoundBank* sounds = bank(audio);
    if (!sounds) return;
    audio->stop(sounds->music);
    sounds->music = 0;
}

void SoundManager::awake() {
    hl::World& world = this->world();
    world.dontDestroyOnLoad(object());
    // Synthesised now, at start, rather than at the first press.
    LoadSounds(hl::Audio::of(world));
    GameSettings::Apply();
    hl::UiSystem& ui = hl::UiSystem::of(world);
    ui.clicked.add(this, &SoundManager::ButtonClicked);
    ui.refused.add(this, &SoundManager::ButtonRefused);
}

void SoundManager::ButtonClicked(hl::Button&) {
    Play(GameSound::ButtonPress);
}

void SoundManager::ButtonRefused(hl::Button&) {
    Play(GameSound::RefusedPress);
}

} // namespace hatchline
