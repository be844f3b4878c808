// A whole level played headless: the three-stage level, from the start button to its result,
// by the scripted greedy player. Reports game seconds simulated per wall second. And the last
// level of the shipped level data through the program itself, `hatchline --headless --autoplay`,
// from the process start to the autoplay's result line: start-up and scene building included.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "support/GameDriver.h"
#include "support/player/GreedyPlayer.h"

extern char** environ;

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

struct ProgramRun {
    double wallSeconds = -1, gameSeconds = 0;
    std::string line;
};

// Spawns the program on scene `scene` and reads its error stream (where the console's lines go,
// unbuffered) until the autoplay's first result line; then stops it. Wall time from the spawn.
ProgramRun runToResult(int scene, int fps) {
    ProgramRun result;
    const std::string save = "/tmp/bench_level_" + std::to_string(getpid()) + ".db";
    // HATCHLINE_PROGRAM runs another build of the program instead, to set two builds side by side.
    const char* program = std::getenv("HATCHLINE_PROGRAM");
    std::vector<std::string> args = {program && *program ? program : HATCHLINE_EXE,
                                     "--headless",
                                     "--autoplay",
                                     "--scene",
                                     std::to_string(scene),
                                     "--fps",
                                     std::to_string(fps),
                                     "--seconds",
                                     "100000",
                                     "--save",
                                     save};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char chunk[4096];
    while (spawned == 0) {
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        const auto at = text.find("autoplay: level ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            result.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.line = text.substr(at, text.find('\n', at) - at);
            const auto after = result.line.find(" after ");
            if (after != std::string::npos) result.gameSeconds = std::atof(result.line.c_str() + after + 7);
            kill(pid, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    for (const char* end : {"", "-wal", "-shm"})
        std::remove((save + end).c_str());
    return result;
}

void BM_LastLevelThroughTheProgram(benchmark::State& state) {
    auto loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const int last = static_cast<int>(loaded.data->levels.size()) - 1;
    const int scene = hatchline::buildIndexOfLevel(*loaded.data, last);
    ProgramRun run;
    for (auto _ : state) {
        run = runToResult(scene, static_cast<int>(state.range(0)));
        if (run.wallSeconds < 0) {
            state.SkipWithError("the program ended without a result line");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["game_s_per_wall_s"] = run.gameSeconds / run.wallSeconds;
    state.counters["game_s"] = run.gameSeconds;
    state.SetLabel("level " + std::to_string(last + 1) + " " + loaded.data->levels.back().name + ": " +
                   run.line);
}
// Each repetition is one run of the program; the figure is per run, start-up included.
BENCHMARK(BM_LastLevelThroughTheProgram)
    ->Arg(60)
    ->Arg(30)
    ->ArgName("fps")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
