// Interface costs per frame: building the draw list, and the dispatch hook while a mouse hovers.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceDraw.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

using namespace hl;

namespace {

// Rows of buttons, each with an icon and a label, like the upgrade lines and price tags.
void buildHud(World& world, int buttons) {
    SceneObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    for (int i = 0; i < buttons; ++i) {
        SceneObject& b = world.createObject("Button", &root);
        // Columns are 200 apart and rows 100, so a 180 by 90 button leaves gaps of 20 and 10:
        // button 7 goes to column 2, row 1, at (400, 100). Rows wrap after 19, so button 95 lands
        // on button 0 again, and a run with 300 buttons stacks up to four on one spot.
        b.addComponent<RectTransform>().place({0, 0}, {0, 0}, {float(i % 5) * 200, float(i / 5 % 19) * 100},
                                              {180, 90});
        b.addComponent<Image>();
        b.addComponent<Button>();
        SceneObject& icon = world.createObject("Icon", &b);
        icon.addComponent<RectTransform>().place({0, 0.5f}, {0, 0.5f}, {10, 0}, {60, 60});
        icon.addComponent<Image>().sprite = SpriteShape::Coin;
        SceneObject& label = world.createObject("Label", &b);
        label.addComponent<RectTransform>().stretch(80, 0, 0, 0);
        label.addComponent<Text>().text = "1250";
    }
}

void BM_AppendInterface(benchmark::State& state) {
    World world;
    buildHud(world, static_cast<int>(state.range(0)));
    // The first frame runs before the timed loop, so work done only once for new objects is not
    // counted.
    world.frame(1 / 60.f);
    for (auto _ : state) {
        // A new list each pass keeps elements from piling up across iterations; its allocations
        // are therefore part of the measured time.
        DrawList list;
        appendInterface(world, list);
        benchmark::DoNotOptimize(list.screenUi.data());
    }
    state.SetLabel("buttons with an icon and a label each");
}
BENCHMARK(BM_AppendInterface)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_FrameWithHoveringMouse(benchmark::State& state) {
    World world;
    buildHud(world, static_cast<int>(state.range(0)));
    // The move is pushed once, ahead of the untimed frame. The timed frames get no further event,
    // so they measure a mouse at rest.
    world.input().push(PointerEvent{PointerEvent::Kind::MouseMove, 100, 100});
    world.frame(1 / 60.f);
    for (auto _ : state)
        world.frame(1 / 60.f);
    state.SetLabel("the whole frame; the hook finds the hovered button every frame");
}
BENCHMARK(BM_FrameWithHoveringMouse)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

// What a pointer lookup costs: laying the whole interface out, then finding the element on top.
void BM_LayoutAndHitTest(benchmark::State& state) {
    World world;
    buildHud(world, static_cast<int>(state.range(0)));
    world.frame(1 / 60.f);
    for (auto _ : state) {
        // The layout is rebuilt on every pass, so the result is layout plus lookup, not the lookup
        // alone.
        UiFrame frame = buildUiFrame(world);
        benchmark::DoNotOptimize(hitTest(frame, {100, 100}));
    }
    state.SetLabel("three elements per button");
}
BENCHMARK(BM_LayoutAndHitTest)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
