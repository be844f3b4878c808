#pragma once
// The game's sounds as synthesiser recipes: short, soft-edged effects and the level's music loop.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace hatchline {

struct NamedRecipe {
    std::string name;
    hl::SoundRecipe recipe;
};

std::vector<NamedRecipe> gameSoundRecipes();
/// A calm loop of eight bars for the level.
hl::SoundRecipe levelMusicRecipe();

} // namespace hatchline
