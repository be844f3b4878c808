// `hatchline`: the window front end, or with --headless the headless runner.
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "app/balance/BalanceMain.h"
#include "app/demo/DemoScene.h"
#include "app/runner/HeadlessRunner.h"
#include "app/runner/Options.h"
#include "app/window/WindowRunner.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SaveRules.h"

namespace {

// The game: the loader scene, then one scene per level of the level data file.
std::vector<hl::SceneFactory> buildList(std::shared_ptr<const hatchline::LevelData> data) {
    return hatchline::gameBuildList(std::move(data));
}

// Both callbacks hold the same AutoPlayer through a shared pointer, so it outlives the block that
// makes it and `done` reads the results `player` brings about. Without autoplay both stay empty.
// `done` goes to the headless run alone, as parseOptions refuses --levels without --headless.
int run(const hl::RunOptions& options, std::vector<hl::SceneFactory> scenes) {
    hl::FrameHook player;
    std::function<bool()> done;
    if (options.autoplay) {
        auto autoplay = std::make_shared<hatchline::autoplay::AutoPlayer>();
        player = [autoplay](hl::World& world, hl::ScriptPlayer& script, double now) {
            autoplay->beforeFrame(world, script, now);
        };
        // Wins and losses both count: with --levels 3, two wins and a loss end the run. Without
        // the flag the run is bounded by its seconds.
        if (options.levels > 0)
            done = [autoplay, levels = options.levels] {
                return autoplay->levelsWon() + autoplay->levelsLost() >= levels;
            };
    }
    if (options.headless) return hl::runHeadless(options, std::move(scenes), player, done);
    hl::WindowHooks hooks;
    hooks.beforeFrame = player;
    return hl::runWindow(options, std::move(scenes), std::cout, std::cerr, hooks);
}

} // namespace

int main(int argc, char** argv) {
    // Checked before parseOptions, which refuses arguments that do not start with `--`. The
    // subcommand gets what follows its own name.
    if (argc >= 2 && std::string_view(argv[1]) == "balance")
        return hatchline::balance::balanceMain(std::vector<std::string>(argv + 2, argv + argc));
    const hl::ParsedOptions parsed = hl::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "hatchline: %s\n", parsed.error.c_str());
        return 2;
    }
    const hl::RunOptions& options = parsed.options;
    if (options.help) {
        const std::string_view help = hl::helpText();
        // A string_view carries a length and promises no terminator, so it is written by size.
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    // Comes before the level data is read, so the demo runs without levels.json.
    if (options.demo) return run(options, hl::demoBuildList());
    hatchline::LevelDataResult levels = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!levels) {
        std::fprintf(stderr, "hatchline: %s\n", levels.error.c_str());
        return 2;
    }
    auto data = std::make_shared<const hatchline::LevelData>(std::move(*levels.data));
    // The parsed options are const, so the game's extras go into a copy; the demo runs without
    // these save rules. Only a headless game takes the quick exit at the end of runHeadless.
    hl::RunOptions game = options;
    game.saveRules = hatchline::saveRules();
    game.exitWithoutTeardown = game.headless;
    return run(game, buildList(data));
}
