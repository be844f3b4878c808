// Money pickups in play: a tower's reward of tens of pickups per hit, flown and landed from
// the pool, measured per reward and counted in objects created during play (the goal is none).
#include <benchmark/benchmark.h>

#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace hl;

namespace {

hatchline::MoneyManager& moneyScene(World& world) {
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& ui = world.createObject("MoneyUI", &canvas);
    ui.addComponent<RectTransform>().stretch();
    SceneObject& target = world.createObject("Target", &ui);
    target.addComponent<RectTransform>().place({1, 1}, {1, 1}, {-20, -20}, {80, 80});
    SceneObject& coin = world.createTemplate("Coin");
    coin.addComponent<RectTransform>().place({0, 0}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    coin.addComponent<Image>();
    auto& money = ui.addComponent<hatchline::MoneyManager>();
    money.moneyObject = coin.handle();
    money.moneyTargetInUI = target.handle();
    return money;
}

void BM_RewardOfPickupsFlownAndLanded(benchmark::State& state) {
    World world;
    // Built as a scene, so the pool is filled with the template set.
    world.setBuildList({[](World& w) { moneyScene(w); }});
    world.loadSceneNow(0);
    hatchline::MoneyManager& money = *world.findObjectOfType<hatchline::MoneyManager>();
    world.frame(1 / 60.f);
    const size_t objectsAtStart = world.liveObjectCount();
    for (auto _ : state) {
        money.CreateMoney(static_cast<int>(state.range(0)), true);
        // 1 s of flight and a frame to land.
        for (int frame = 0; frame < 62; ++frame)
            world.frame(1 / 60.f);
    }
    // Objects and their components, created after start-up.
    state.counters["objects_created"] = static_cast<double>(world.liveObjectCount() - objectsAtStart);
    state.counters["balance"] = money.money;
    state.SetLabel("per reward, 62 frames each");
}
BENCHMARK(BM_RewardOfPickupsFlownAndLanded)->Arg(30)->Arg(600)->Arg(900)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
