// A whole level played headless: the three-stage level, from the start button to its result,
// by the scripted greedy player. Reports game seconds simulated per wall second. And the last
// level of the shipped level data through the program itself, `hatchline --headless --autoplay`,
// from the process start to its exit after the level's result: start-up, scene building, the
// save's last commit and the exit included.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    double wallSeconds = -1; // spawn to exit
    double gameSeconds = 0;  // of the autoplay's first result
    long frames = -1;        // from the summary line
    int status = -1;
    std::string line; // the autoplay's first result line
};

std::string programOf(const char* variable) {
    const char* program = std::getenv(variable);
    return program && *program ? program : "";
}

// Spawns `program` with `args` (and a new save of its own), reads its output to the end, waits
// for its exit. Wall time from the spawn to the exit: start-up, the run, the last commit and
// the exit.
ProgramRun runProgram(const std::string& program, std::vector<std::string> args) {
    ProgramRun result;
    const std::string save = "/tmp/bench_level_" + std::to_string(getpid()) + ".db";
    auto removeSave = [&] {
        for (const char* end : {"", "-wal", "-shm"})
            std::remove((save + end).c_str());
    };
    removeSave();
    args.insert(args.begin(), program);
    args.push_back("--save");
    args.push_back(save);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n = 0; spawned == 0 && (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    removeSave();
    if (const auto at = text.find("autoplay: level "); at != std::string::npos) {
        result.line = text.substr(at, text.find('\n', at) - at);
        const auto after = result.line.find(" after ");
        if (after != std::string::npos) result.gameSeconds = std::atof(result.line.c_str() + after + 7);
    }
    if (const auto at = text.find("hatchline: "); at != std::string::npos)
        result.frames = std::atol(text.c_str() + at + 11);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs of each program per figure; the figure is their median.
constexpr int kRuns = 11;

// `hatchline --headless --autoplay` on the last level, from the process start to its exit right
// after the level's result: game seconds per wall second, the median of kRuns runs. A first run
// with `--levels 1` finds the frame the result comes in; the timed runs then run exactly that many
// frames (`--seconds`), so that HATCHLINE_PROGRAM_BEFORE, another build (one without `--levels`
// too), runs the same frames, taking turns with this one, for a figure side by side.
void BM_LastLevelThroughTheProgram(benchmark::State& state) {
    auto loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const int last = static_cast<int>(loaded.data->levels.size()) - 1;
    const int scene = hatchline::buildIndexOfLevel(*loaded.data, last);
    const int fps = static_cast<int>(state.range(0));
    // HATCHLINE_PROGRAM runs another build of the program instead of this one.
    const std::string program =
        programOf("HATCHLINE_PROGRAM").empty() ? HATCHLINE_EXE : programOf("HATCHLINE_PROGRAM");
    const std::string before = programOf("HATCHLINE_PROGRAM_BEFORE");
    const std::vector<std::string> common = {"--headless",          "--autoplay", "--scene",
                                             std::to_string(scene), "--fps",      std::to_string(fps)};
    std::vector<std::string> first = common;
    for (const char* a : {"--levels", "1", "--seconds", "100000"})
        first.push_back(a);
    const ProgramRun found = runProgram(program, first);
    if (found.status != 0 || found.line.empty() || found.frames <= 0) {
        state.SkipWithError("the program ended without a result line and a summary");
        return;
    }
    std::vector<std::string> timed = common;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", static_cast<double>(found.frames) / fps);
    timed.push_back("--seconds");
    timed.push_back(seconds);

    std::vector<double> rates, walls, beforeRates, beforeWalls;
    for (auto _ : state) {
        for (int n = 0; n < kRuns; ++n) {
            for (const std::string* which : {&program, &before}) {
                if (which->empty()) continue;
                const ProgramRun run = runProgram(*which, timed);
                if (run.status != 0 || run.line.empty()) {
                    state.SkipWithError(("a run of " + *which + " failed or gave no result line").c_str());
                    return;
                }
                (which == &program ? rates : beforeRates).push_back(run.gameSeconds / run.wallSeconds);
                (which == &program ? walls : beforeWalls).push_back(run.wallSeconds * 1e3);
            }
        }
        state.SetIterationTime(median(walls) / 1e3);
    }
    state.counters["game_s_per_wall_s"] = median(rates);
    state.counters["wall_ms"] = median(walls);
    state.counters["wall_ms_min"] = *std::min_element(walls.begin(), walls.end());
    state.counters["wall_ms_max"] = *std::max_element(walls.begin(), walls.end());
    state.counters["game_s"] = found.gameSeconds;
    if (!before.empty()) {
        state.counters["before_game_s_per_wall_s"] = median(beforeRates);
        state.counters["before_wall_ms"] = median(beforeWalls);
    }
    state.SetLabel("level " + std::to_string(last + 1) + " " + loaded.data->levels.back().name + ", " +
                   std::to_string(found.frames) + " frames: " + found.line);
}
BENCHMARK(BM_LastLevelThroughTheProgram)
    ->Arg(60)
    ->Arg(30)
    ->ArgName("fps")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Start-up alone: the same command for one frame (`--seconds 0.02`): process start, level data,
// scene building, a new save, the frame, the last commit and the exit. Median wall of kRuns runs.
void BM_StartUpThroughTheProgram(benchmark::State& state) {
    auto loaded = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const int scene =
        hatchline::buildIndexOfLevel(*loaded.data, static_cast<int>(loaded.data->levels.size()) - 1);
    const std::string program =
        programOf("HATCHLINE_PROGRAM").empty() ? HATCHLINE_EXE : programOf("HATCHLINE_PROGRAM");
    const std::string before = programOf("HATCHLINE_PROGRAM_BEFORE");
    const std::vector<std::string> args = {"--headless",          "--autoplay", "--scene",
                                           std::to_string(scene), "--seconds",  "0.02"};
    std::vector<double> walls, beforeWalls;
    for (auto _ : state) {
        for (int n = 0; n < kRuns; ++n) {
            for (const std::string* which : {&program, &before}) {
                if (which->empty()) continue;
                const ProgramRun run = runProgram(*which, args);
                if (run.status != 0) {
                    state.SkipWithError(("a run of " + *which + " failed").c_str());
                    return;
                }
                (which == &program ? walls : beforeWalls).push_back(run.wallSeconds * 1e3);
            }
        }
        state.SetIterationTime(median(walls) / 1e3);
    }
    state.counters["wall_ms"] = median(walls);
    state.counters["wall_ms_min"] = *std::min_element(walls.begin(), walls.end());
    if (!before.empty()) {
        state.counters["before_wall_ms"] = median(beforeWalls);
        state.counters["before_wall_ms_min"] = *std::min_element(beforeWalls.begin(), beforeWalls.end());
    }
}
BENCHMARK(BM_StartUpThroughTheProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
