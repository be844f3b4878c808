// Money pickups in play: a tower's reward of tens of pickups per hit, flown and landed from
// the pool, measured per reward and counted in objects created during play (the goal is none);
// and 600 pickups (20 payments) launched together, with the time of the frame they land in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

// Frames after the launch until the balance moves: the landing frame's time, and the slowest and
// the middle frame of the flight.
void BM_FrameWhere600PickupsLand(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    World world;
    world.setBuildList({[](World& w) { moneyScene(w); }});
    world.loadSceneNow(0);
    hatchline::MoneyManager& money = *world.findObjectOfType<hatchline::MoneyManager>();
    world.frame(1 / 60.f);
    std::vector<double> landing, slowest, middle;
    for (auto _ : state) {
        for (int paid = 0; paid < 600; paid += hatchline::MoneyManager::kMostPickupsPerPayment)
            money.CreateMoney(hatchline::MoneyManager::kMostPickupsPerPayment, true);
        const float before = money.money;
        std::vector<double> ms;
        double landed = -1;
        for (int frame = 0; frame < 90; ++frame) {
            const auto start = Clock::now();
            world.frame(1 / 60.f);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (landed < 0 && money.money != before) landed = ms.back();
        }
        std::sort(ms.begin(), ms.end());
        landing.push_back(landed);
        slowest.push_back(ms.back());
        middle.push_back(ms[ms.size() / 2]);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["landing_frame_ms"] = median(landing);
    state.counters["slowest_frame_ms"] = median(slowest);
    state.counters["p50_frame_ms"] = median(middle);
    state.SetLabel("600 pickups in 20 payments; medians over the launches");
}
BENCHMARK(BM_FrameWhere600PickupsLand)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
BENCHMARK_MAIN();
