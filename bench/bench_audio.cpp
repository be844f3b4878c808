// What sound costs: synthesising the game's sounds at start, mixing a block on the audio
// thread, and a whole level played headless with its sounds recorded against the same level
// with every sound switched off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "services/SoundRecipes.h"
#include "support/GameDriver.h"
#include "support/player/GreedyPlayer.h"

namespace {

using hatchline::testing::GreedyPlayer;
using hatchline::testing::PlayResult;

// Arg 0: the effects, rendered on the game thread at start; 1: the music loop, rendered on a
// thread of its own meanwhile.
void BM_SynthesiseGameSounds(benchmark::State& state) {
    std::vector<hatchline::NamedRecipe> recipes = hatchline::gameSoundRecipes();
    const bool music = state.range(0) == 1;
    std::erase_if(recipes, [&](const auto& sound) { return (sound.recipe.length() > 2.f) != music; });
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& sound : recipes)
            samples += hl::renderSound(sound.recipe, 44100).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["sounds"] = static_cast<double>(recipes.size());
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / 44100;
}
BENCHMARK(BM_SynthesiseGameSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 1024-frame stereo block, as the window's device asks for every 23 ms.
void BM_MixBlock(benchmark::State& state) {
    hl::Mixer mixer(44100);
    const auto recipes = hatchline::gameSoundRecipes();
    for (size_t i = 0; i < recipes.size(); ++i)
        mixer.prepare(static_cast<hl::SoundId>(i + 1), recipes[i].name, recipes[i].recipe);
    const auto voices = static_cast<int>(state.range(0));
    std::vector<float> block(2 * 1024);
    for (int v = 0; v < voices; ++v)
        mixer.start(static_cast<hl::VoiceId>(v + 1), static_cast<hl::SoundId>(recipes.size()),
                    hl::AudioGroup::Music, 0.5f, true);
    for (auto _ : state) {
        mixer.mix(block.data(), 1024, 2);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

int threeStageLevel(const hatchline::LevelData& data) {
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (data.levels[i].howManyStages == 3) return static_cast<int>(i);
    return static_cast<int>(data.levels.size()) - 1;
}

hl::StoreSetting intSetting(const char* key, int value) {
    hl::StoreSetting s;
    s.key = key;
    s.type = hl::StoreSetting::Type::Int;
    s.intValue = value;
    return s;
}

// Arg 1: sounds on (recorded, as in every headless run); 0: effects and music off.
void BM_LevelWithSound(benchmark::State& state) {
    auto loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto data = std::make_shared<const hatchline::LevelData>(*loaded.data);
    const int level = threeStageLevel(*data);
    const int on = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    PlayResult last;
    for (auto _ : state) {
        hl::testing::DriverOptions options;
        hl::StoreSetting money;
        money.key = "Money";
        money.type = hl::StoreSetting::Type::Float;
        money.floatValue = static_cast<float>(data->firstLevelMoney);
        options.settings.push_back(money);
        options.settings.push_back(intSetting("SoundEffects", on));
        options.settings.push_back(intSetting("MusicOn", on));
        // The loader scene makes the sounds and picks the saved level.
        options.settings.push_back(intSetting("Level", level + 1));
        hl::testing::GameDriver game(hatchline::gameBuildList(data), options);
        game.loadScene(0);
        game.stepSeconds(1.2);
        const auto begin = std::chrono::steady_clock::now();
        last = GreedyPlayer(game).play();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += last.gameSeconds;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = last.gameSeconds;
    state.SetLabel(last.describe());
}
BENCHMARK(BM_LevelWithSound)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
