// A frame of the shipped first level with every slot's sign and the board's layout at work:
// in play (locked holders hidden) and in the upgrade mode (all eight holders and six signs
// shown, their looks refreshed every frame, the game paused).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/core/World.h"

using namespace hl;

namespace {

void levelFrame(benchmark::State& state, bool upgrading) {
    hatchline::LevelDataResult data = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!data) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    World world;
    world.console().setEcho(false);
    world.setBuildList(hatchline::gameBuildList(std::make_shared<const hatchline::LevelData>(*data.data)));
    // Through the loader, as the game starts: the ad wrapper and the services come with it.
    world.loadSceneNow(hatchline::kLoaderSceneIndex);
    for (int frame = 0; frame < 70; ++frame)
        world.frame(1 / 60.f);
    world.findWithTag(hatchline::tags::Canvas)->getComponent<hatchline::UIManager>()->TapToStart();
    for (int frame = 0; frame < 12; ++frame)
        world.frame(1 / 60.f);
    if (upgrading)
        world.find(hatchline::names::UpgradeSlots)
            ->getComponent<hatchline::UpgradeDinoSlots>()
            ->UpgradeScene();
    for (auto _ : state)
        world.frame(1 / 60.f);
    state.SetLabel(upgrading ? "upgrade mode" : "play");
}

void BM_LevelFrameInPlay(benchmark::State& state) {
    levelFrame(state, false);
}
void BM_LevelFrameInUpgradeMode(benchmark::State& state) {
    levelFrame(state, true);
}
BENCHMARK(BM_LevelFrameInPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameInUpgradeMode)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
