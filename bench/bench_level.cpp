// A whole level played headless: the three-stage level, from the start button to its result,
// by the scripted greedy player. Reports game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "support/GameDriver.h"
#include "support/player/GreedyPlayer.h"

namespace {

using hatchline::testing::GreedyPlayer;
using hatchline::testing::PlayResult;

int threeStageLevel(const hatchline::LevelData& data) {
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (data.levels[i].howManyStages == 3) return static_cast<int>(i);
    return static_cast<int>(data.levels.size()) - 1;
}

void BM_ThreeStageLevelPlayedGreedily(benchmark::State& state) {
    auto loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto data = std::make_shared<const hatchline::LevelData>(*loaded.data);
    const int level = threeStageLevel(*data);
    double gameSeconds = 0, wallSeconds = 0;
    PlayResult last;
    for (auto _ : state) {
        hl::testing::DriverOptions options;
        options.fps = static_cast<int>(state.range(0));
        hl::StoreSetting money;
        money.key = "Money";
        money.type = hl::StoreSetting::Type::Float;
        money.floatValue = static_cast<float>(data->firstLevelMoney);
        options.settings.push_back(money);
        hl::testing::GameDriver game(hatchline::gameBuildList(data), options);
        game.loadScene(hatchline::buildIndexOfLevel(*data, level));
        const auto begin = std::chrono::steady_clock::now();
        last = GreedyPlayer(game).play();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += last.gameSeconds;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = last.gameSeconds;
    state.counters["won"] = last.outcome == PlayResult::Outcome::Won ? 1 : 0;
    state.SetLabel(last.describe());
}
// Frames per second of the headless run: the phone's 60, and 30 for batch balance runs. Physics
// keeps its fixed 0.02 s step either way; much coarser frames would let fast units (the hero walks
// 75 units a second) step over the triggers they should meet.
BENCHMARK(BM_ThreeStageLevelPlayedGreedily)->Arg(60)->Arg(30)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
