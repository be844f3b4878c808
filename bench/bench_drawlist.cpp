// Building the frame's draw list: 500 renderers, 50 of them on animated models, among
// objects that show nothing.
#include <benchmark/benchmark.h>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Renderer.h"

using namespace hl;

namespace {

// Fills the world with three groups under one tagged camera. All renderers share one mesh, made
// from an empty MeshData, and one material, so they differ in their objects and transforms and not
// in their assets. With 50 animated, 450 still and 0 bare it makes 1 + 50 * 4 + 450 * 2 = 1101
// objects, 500 of them with a renderer.
void fillScene(World& world, int animated, int still, int bare) {
    auto mesh = std::make_shared<Mesh>(MeshData{});
    auto material = std::make_shared<Material>(Color{0.3f, 0.8f, 0.3f, 1});
    auto& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.setPosition({0, 12, -14});
    cam.addComponent<Camera>();
    for (int i = 0; i < animated; ++i) {
        auto& root = world.createObject("Dino");
        // Rows of ten, one unit apart: i = 23 lands at x = 3, z = 2, because the division is
        // between integers.
        root.setPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        auto& model = world.createObject("Model", &root);
        // Control cycles through 0 to 3, so the animators don't all get the same value.
        model.addComponent<Animator>().setInteger("Control", i % 4);
        auto& body = world.createObject("Body", &model);
        auto& r = body.addComponent<SkinnedMeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(material);
        // Hangs beside the model with no renderer, so even the run with no bare objects has some
        // that show nothing.
        world.createObject("HealthBar", &root);
    }
    for (int i = 0; i < still; ++i) {
        auto& holder = world.createObject("Platform");
        holder.setPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        auto& surface = world.createObject("Cube", &holder);
        auto& r = surface.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(material);
    }
    for (int i = 0; i < bare; ++i)
        world.createObject("Point");
}

void BM_BuildDrawList(benchmark::State& state) {
    World world;
    const int animated = 50, still = 450;
    fillScene(world, animated, still, static_cast<int>(state.range(0)));
    world.frame(1 / 60.f);
    DrawList list;
    buildDrawList(world, list); // reach the steady capacity
    for (auto _ : state) {
        // Only the clock is moved by hand; calling world.frame here would add the rest of a
        // frame's work to the timing.
        world.time().time += 1 / 60.0; // the animators move between lists
        buildDrawList(world, list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    // Counts renderers only, so the item rates with 0 and with 2000 bare objects can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * (animated + still));
    state.SetLabel("500 renderers, 50 animated, plus N objects that show nothing");
}
BENCHMARK(BM_BuildDrawList)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
