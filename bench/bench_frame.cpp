// Frame loop costs: per-frame calls, routine resumption, copying a template.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace hl;

namespace {

struct Ticker : ComponentBase<Ticker> {
    int n = 0;
    void update() override { ++n; }
};
// Overrides nothing, so it stands for the components that exist in a scene without per-frame work
// of their own.
struct Idle : ComponentBase<Idle> {};
struct Looper : ComponentBase<Looper> {
    int n = 0;
    // Never finishes: each resumption adds one to n and suspends again at the co_await, without
    // which the loop would never hand control back.
    Routine loop() {
        for (;;) {
            ++n;
            co_await nextFrame();
        }
    }
};
struct Linked : ComponentBase<Linked> {
    Handle<SceneObject> other;
    void visitRefs(RefVisitor& v) override { v(other); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("T").addComponent<Ticker>();
    // The idle count is the same for both arguments, so the difference between their times comes
    // from the tickers.
    for (int i = 0; i < 10000; ++i)
        world.createObject("I").addComponent<Idle>();
    world.frame(1 / 60.f);
    for (auto _ : state)
        world.frame(1 / 60.f);
    state.SetLabel("per frame, plus 10000 idle components");
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumption(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& l = world.createObject("L").addComponent<Looper>();
        l.startRoutine(l.loop());
    }
    world.frame(1 / 60.f);
    for (auto _ : state)
        world.frame(1 / 60.f);
    // One resumption per looper per frame, which makes the reported rate resumptions per second.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResumption)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CopyThirtyObjectTemplate(benchmark::State& state) {
    World world;
    auto& root = world.createTemplate("Dino");
    SceneObject* parent = &root;
    // Starts at 1 because the root is the first of the thirty. Every third part goes back under
    // the root and the others hang from the part before: Part3 is under the root, Part4 under
    // Part3, Part5 under Part4, then Part6 is under the root again.
    for (int i = 1; i < 30; ++i) {
        auto& o = world.createObject("Part" + std::to_string(i), i % 3 == 0 ? &root : parent);
        // Every part refers back to the root, so the template carries 29 references within its own
        // tree.
        o.addComponent<Linked>().other = root.handle();
        o.addComponent<Ticker>();
        parent = &o;
    }
    for (auto _ : state) {
        SceneObject& copy = world.instantiate(root);
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy and running a frame of zero length stay out of the timing, which
        // leaves the instantiate call alone to be measured.
        state.PauseTiming();
        world.destroy(copy);
        world.frame(0.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyThirtyObjectTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
