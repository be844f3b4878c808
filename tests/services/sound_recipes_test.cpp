// The game's sounds as rendered: every cue of the table has a sound; effects are short, heard
// and end softly; the music loops seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/audio/Synth.h"
#include "services/SoundRecipes.h"
#include "services/SoundTable.h"

namespace hatchline {
namespace {

TEST(GameSounds, EveryCueHasAShortCleanSoundAndTheMusicLoopsWithoutASeam) {
    std::set<std::string> names;
    for (const NamedRecipe& sound : gameSoundRecipes()) {
        SCOPED_TRACE(sound.name);
        names.insert(sound.name);
        const std::vector<float> samples = hl::renderSound(sound.recipe, 22050);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.15f) << "heard";
        if (sound.recipe.loops()) {
            EXPECT_GE(sound.recipe.length(), 15.f);
            EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f) << "the seam clicks";
        } else {
            EXPECT_LE(sound.recipe.length(), 2.f);
            EXPECT_LT(std::abs(samples.back()), 0.02f) << "ends on a click";
        }
    }
    for (const SoundCue& cue : soundTable())
        EXPECT_TRUE(names.count(cue.sound)) << cue.sound;
    EXPECT_TRUE(soundCue(GameSound::LevelMusic).options.loop);
    EXPECT_EQ(soundCue(GameSound::LevelMusic).options.group, hl::AudioGroup::Music);
}

} // namespace
} // namespace hatchline
