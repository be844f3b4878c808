#pragma once
// Which sound each game event plays, in which group, how loud and how often at most.
#include <span>

#include "platform/audio/Audio.h"
#include "services/GameSound.h"

namespace hatchline {

struct SoundCue {
    GameSound event;
    const char* sound; // a name of gameSoundRecipes()
    hl::PlayOptions options;
};

/// Every event's cue, in the order of GameSound.
std::span<const SoundCue> soundTable();
const SoundCue& soundCue(GameSound event);

} // namespace hatchline
