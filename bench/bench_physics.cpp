// The physics of a world through its components: a full step (shapes follow their objects,
// pairs, contacts and trigger callbacks) at 100, 500 and 2,000 colliders against the plain
// all-pairs test, and ray and sphere queries.
#include <benchmark/benchmark.h>

#include "BruteForce.h"

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;

namespace {

// Walks its unit along x, as units on a march path do.
struct Marcher : ComponentBase<Marcher> {
    float speed = 1;
    void fixedUpdate() override { object().translate({speed * world().time().deltaTime, 0, 0}); }
};

// Hears the trigger callbacks of its collider.
struct Listener : ComponentBase<Listener> {
    int calls = 0;
    void onTriggerEnter(Collider&) override { ++calls; }
    void onTriggerStay(Collider&) override { ++calls; }
    void onTriggerExit(Collider&) override { ++calls; }
};

// Units built like dinos: a root box, front and rear lane triggers, a model with a merge
// trigger and a kinematic body; four colliders per unit, spread over a field where most have
// a few neighbours. Half of the units march.
void buildUnits(World& world, int colliders, bool marching) {
    Random random(42);
    const int units = colliders / 4;
    const float side = std::sqrt(static_cast<float>(colliders)) * 2.5f;
    for (int i = 0; i < units; ++i) {
        SceneObject& root = world.createObject("Unit");
        root.setPosition({random.range(0.f, side), 0, random.range(0.f, side)});
        root.setRotation(Quat::euler(0, random.range(0.f, 360.f), 0));
        root.addComponent<BoxCollider>().size = {1, 1, 1.5f};
        if (marching && i % 2 == 0) root.addComponent<Marcher>().speed = random.range(0.5f, 2.f);
        for (float z : {0.9f, -0.9f}) {
            SceneObject& lane = world.createObject("Lane", &root);
            lane.setLocalPosition({0, 0, z});
            auto& box = lane.addComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {0.6f, 0.6f, 0.6f};
            lane.addComponent<Listener>();
        }
        SceneObject& model = world.createObject("Model", &root);
        model.addComponent<Rigidbody>().setKinematic(true);
        auto& merge = model.addComponent<CapsuleCollider>();
        merge.isTrigger = true;
        merge.radius = 0.4f;
        model.addComponent<Listener>();
    }
}

// range(1): 1 when half the units move each step, 0 when nothing moves.
void BM_PhysicsStep(benchmark::State& state) {
    World world;
    const bool moving = state.range(1) != 0;
    buildUnits(world, static_cast<int>(state.range(0)), moving);
    world.frame(0.02f);
    for (auto _ : state)
        world.frame(0.02f);
    state.counters["colliders"] = static_cast<double>(Physics::of(world).colliderCount());
    state.counters["contacts"] = static_cast<double>(Physics::of(world).contactCount());
    state.SetLabel(moving ? "one frame of one step, half the units moving" : "nothing moves");
}
BENCHMARK(BM_PhysicsStep)
    ->ArgsProduct({{100, 500, 2000}, {1, 0}})
    ->ArgNames({"colliders", "moving"})
    ->Unit(benchmark::kMicrosecond);

// The same placed shapes, every pair tested: what the step replaces.
void BM_PhysicsBruteForcePairs(benchmark::State& state) {
    World world;
    buildUnits(world, static_cast<int>(state.range(0)), false);
    std::vector<Shape> shapes;
    for (Collider* c : world.findObjectsOfType<Collider>())
        shapes.push_back(c->worldShape());
    std::size_t contacts = 0;
    for (auto _ : state) {
        contacts = hl::bench::bruteForceContacts(shapes);
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_PhysicsBruteForcePairs)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

struct Probes {
    std::vector<Vec3> origins, directions;
    explicit Probes(float side) {
        Random random(9);
        for (int i = 0; i < 256; ++i) {
            origins.push_back({random.range(0.f, side), 0.2f, random.range(0.f, side)});
            directions.push_back(
                {random.range(-1.f, 1.f), random.range(-0.05f, 0.05f), random.range(-1.f, 1.f)});
        }
    }
};

// range(1) = 1: something moved since the last query, so the query first brings the shapes
// up to date.
void BM_PhysicsRaycast(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    buildUnits(world, n, false);
    world.frame(0.02f);
    Physics& physics = Physics::of(world);
    SceneObject* mover = world.find("Unit");
    Probes probes(std::sqrt(static_cast<float>(n)) * 2.5f);
    std::size_t i = 0;
    float sign = 1;
    for (auto _ : state) {
        if (moving) {
            mover->translate({0.01f * sign, 0, 0});
            sign = -sign;
        }
        std::size_t k = i++ % probes.origins.size();
        auto hit = physics.raycast(probes.origins[k], probes.directions[k], 100.f);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_PhysicsRaycast)->ArgsProduct({{100, 500, 2000}, {0, 1}})->ArgNames({"colliders", "moved"});

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    buildUnits(world, n, false);
    world.frame(0.02f);
    Physics& physics = Physics::of(world);
    Probes probes(std::sqrt(static_cast<float>(n)) * 2.5f);
    std::size_t i = 0;
    for (auto _ : state) {
        auto found = physics.overlapSphere(probes.origins[i++ % probes.origins.size()], 3.f);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_PhysicsOverlapSphere)->Arg(100)->Arg(500)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
