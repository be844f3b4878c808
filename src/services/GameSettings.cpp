/*
 * Keeps the save as the only record of each switch: getters read it anew on every call, and
 * setters write it before they push the value to the system that obeys it. Apply repeats that push
 * for the four switches whose effect lives in another system. Ads need no push, because adsEnabled
 * is asked again whenever it matters.
 */
#include "services/GameSettings.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "services/AdsSetting.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Any stored value other than 0 counts as on; byDefault decides only when the key has no value.
bool saved(const char* key, bool byDefault) {
    return SavedPrefs::getInt(key, byDefault ? 1 : 0) != 0;
}

void save(const char* key, bool on) {
    SavedPrefs::setInt(key, on ? 1 : 0);
}

} // namespace

bool GameSettings::SoundEffects() {
    return saved(keys::SoundEffects, true);
}
bool GameSettings::Music() {
    return saved(keys::MusicOn, true);
}
bool GameSettings::Haptics() {
    return saved(keys::HapticsOn, true);
}
bool GameSettings::ReducedMotion() {
    return saved(keys::ReducedMotion, false);
}

void GameSettings::SetSoundEffects(bool on) {
    save(keys::SoundEffects, on);
    // Audio groups take a muted state, the opposite of the switch, hence the negation here, in
    // SetMusic and in Apply.
    hl::audio().setGroupMuted(hl::AudioGroup::Effects, !on);
}

void GameSettings::SetMusic(bool on) {
    save(keys::MusicOn, on);
    hl::audio().setGroupMuted(hl::AudioGroup::Music, !on);
    // Back on: the loop starts again from where a level would start it.
    if (on) SoundManager::PlayMusic();
}

void GameSettings::SetHaptics(bool on) {
    save(keys::HapticsOn, on);
    HapticManager::SetEnabled(on);
}

void GameSettings::SetReducedMotion(bool on) {
    save(keys::ReducedMotion, on);
    hl::services().setReducedMotion(on);
}

// Can be false while the saved switch is on, since the run's services have a say too.
bool GameSettings::Ads() {
    return adsEnabled(hl::World::current());
}

void GameSettings::SetAds(bool on) {
    setAdsEnabled(on);
}

// Mutes or unmutes the music group but, unlike SetMusic, does not start the loop.
void GameSettings::Apply() {
    hl::Audio& audio = hl::audio();
    audio.setGroupMuted(hl::AudioGroup::Effects, !SoundEffects());
    audio.setGroupMuted(hl::AudioGroup::Music, !Music());
    HapticManager::SetEnabled(Haptics());
    hl::services().setReducedMotion(ReducedMotion());
}

} // namespace hatchline
