#pragma once
// Renders sound recipes to mono float samples; a recipe louder than 0.9 at its peak is scaled
// down to it, never clipped.
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace hl {

std::vector<float> renderSound(const SoundRecipe& recipe, int sampleRate);

} // namespace hl
