// Collision and path queries at the sizes the battle reaches, each against the plain scan
// it replaces.
#include <benchmark/benchmark.h>

#include "BruteForce.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/math/Random.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/ShapeQueries.h"

namespace hl {
namespace {

// Mixed shapes spread over a flat field at a density where most have a few neighbours.
std::vector<Shape> field(int count, uint64_t seed = 42) {
    // A fixed seed gives the same field on every run, so the fast query and its plain scan get
    // equal input. The draws sit in braced lists, which C++ evaluates from left to right, so their
    // order is fixed too; moving them into ordinary call arguments would lose that.
    Random random(seed);
    // The side grows with the square root of the count, which keeps 6.25 square units of ground
    // per shape: 100 shapes get a side of 25, 500 about 55.9. Larger runs are therefore bigger,
    // not more crowded.
    const float side = std::sqrt(static_cast<float>(count)) * 2.5f;
    std::vector<Shape> shapes;
    shapes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 c{random.range(0.f, side), random.range(0.f, 2.f), random.range(0.f, side)};
        Quat r = Quat::euler(0, random.range(0.f, 360.f), 0);
        switch (i % 3) {
        case 0:
            shapes.push_back(Obb{c, r, {random.range(0.3f, 1.f), 0.5f, random.range(0.3f, 1.f)}});
            break;
        case 1:
            shapes.push_back(Sphere{c, random.range(0.3f, 1.f)});
            break;
        default:
            shapes.push_back(Capsule{c, c + Vec3{0, 1.5f, 0}, random.range(0.3f, 0.6f)});
            break;
        }
    }
    return shapes;
}

// Origins lie at height 1 over a square of the given side, and directions are almost level, so the
// rays run along the field. The directions are not normalised here.
std::vector<Ray> rays(int count, float side) {
    Random random(9);
    std::vector<Ray> out;
    for (int i = 0; i < count; ++i)
        out.push_back({{random.range(0.f, side), 1, random.range(0.f, side)},
                       {random.range(-1.f, 1.f), random.range(-0.05f, 0.05f), random.range(-1.f, 1.f)}});
    return out;
}

// One physics step: every shape moves a little, bounds are rebuilt, pairs found and tested.
void BM_OverlapPass(benchmark::State& state) {
    std::vector<Shape> shapes = field(static_cast<int>(state.range(0)));
    // boxes[i] belongs to shapes[i] throughout; the pass relies on both keeping the same order and
    // size.
    std::vector<Aabb> boxes(shapes.size());
    std::vector<BoxPair> contacts;
    BroadPhase broad;
    float sign = 1;
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            translate(shapes[i], {0.05f * sign, 0, 0});
            boxes[i] = bounds(shapes[i]);
        }
        // Steps of +0.05 and -0.05 alternate, so the field doesn't drift however many iterations
        // run. All shapes move by the same amount, so their relative places hold apart from
        // rounding, and the contact counter can be set against the brute-force one.
        sign = -sign;
        // Must follow the loop above, so that the pairs are searched with this step's boxes and
        // not the last one's.
        broad.update(boxes);
        findContacts(broad, shapes, contacts);
        benchmark::DoNotOptimize(contacts.data());
    }
    state.counters["contacts"] = static_cast<double>(contacts.size());
}
BENCHMARK(BM_OverlapPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Times the pair tests alone, with no movement and no bounds: n * (n - 1) / 2 of them, which is
// 124,750 for 500 shapes and 1,999,000 for 2000.
void BM_OverlapBruteForce(benchmark::State& state) {
    std::vector<Shape> shapes = field(static_cast<int>(state.range(0)));
    std::size_t contacts = 0;
    for (auto _ : state) {
        contacts = hl::bench::bruteForceContacts(shapes);
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_OverlapBruteForce)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Shared by the ray and sphere queries. Members are initialised in the order declared, so shapes
// is filled before the constructor body reads it. The side given to rays repeats the formula in
// field for 500 shapes; change one and the probes no longer cover the same ground.
struct QueryScene {
    std::vector<Shape> shapes = field(500);
    std::vector<Aabb> boxes;
    BroadPhase broad;
    std::vector<Ray> probes = rays(256, std::sqrt(500.f) * 2.5f);
    QueryScene() {
        for (const Shape& s : shapes)
            boxes.push_back(bounds(s));
        broad.update(boxes);
    }
};

void BM_RaycastClosest500(benchmark::State& state) {
    QueryScene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the 256 probes, so the time is an average over many rays. The limit of
        // 100 exceeds the field's diagonal of about 79.
        auto hit = raycastClosest(scene.broad, scene.shapes, scene.probes[i++ % scene.probes.size()], 100.f,
                                  everyShape);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastClosest500);

void BM_RaycastClosest500BruteForce(benchmark::State& state) {
    QueryScene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = scene.probes[i++ % scene.probes.size()];
        // Stays infinite when the ray hits nothing; otherwise the smallest distance wins after all
        // 500 shapes are tested.
        float best = std::numeric_limits<float>::infinity();
        for (const Shape& s : scene.shapes)
            if (auto hit = raycast(ray, s, 100.f)) best = std::min(best, hit->distance);
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_RaycastClosest500BruteForce);

void BM_OverlapSphere500(benchmark::State& state) {
    QueryScene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        // Reuses the ray origins as sphere centres; the directions play no part.
        Sphere probe{scene.probes[i++ % scene.probes.size()].origin, 3.f};
        auto ids = overlapSphere(scene.broad, scene.shapes, probe, everyShape);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_OverlapSphere500);

void BM_OverlapSphere500BruteForce(benchmark::State& state) {
    QueryScene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        Shape probe = Sphere{scene.probes[i++ % scene.probes.size()].origin, 3.f};
        std::size_t count = 0;
        for (const Shape& s : scene.shapes)
            count += overlaps(probe, s) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_OverlapSphere500BruteForce);

// A winding path of about 2,000 samples and positions near it.
struct PathScene {
    BezierPath path;
    std::vector<Vec3> positions;
    PathScene() {
        PathShape shape;
        // Anchors zigzag between z = 0 and z = 6, ten apart in x from 0 to 170. The straight lines
        // between them add up to about 198 units, which at a spacing of 0.1 gives the roughly
        // 2,000 samples.
        for (int i = 0; i < 18; ++i)
            shape.anchors.push_back({10.f * static_cast<float>(i), 0, i % 2 == 0 ? 0.f : 6.f});
        shape.spacing = 0.1f;
        path = BezierPath(shape);
        Random random(4);
        // The ranges reach 5 units past both ends of the path and 4 to each side, so some
        // positions have an end as their nearest point.
        for (int i = 0; i < 256; ++i)
            positions.push_back(
                {random.range(-5.f, 175.f), random.range(0.f, 2.f), random.range(-4.f, 10.f)});
    }
};

void BM_PathClosestDistance(benchmark::State& state) {
    PathScene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        float d = scene.path.closestDistanceAlongPath(scene.positions[i++ % scene.positions.size()]);
        benchmark::DoNotOptimize(d);
    }
    state.counters["samples"] = static_cast<double>(scene.path.vertices().points().size());
}
BENCHMARK(BM_PathClosestDistance);

void BM_PathClosestDistanceLinearScan(benchmark::State& state) {
    PathScene scene;
    const auto& points = scene.path.vertices().points();
    const auto& distances = scene.path.vertices().distances();
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 p = scene.positions[i++ % scene.positions.size()];
        float best = std::numeric_limits<float>::infinity(), along = 0;
        // Written as s + 1 < size so that an empty list ends the loop at once; size() - 1 would
        // wrap round.
        for (std::size_t s = 0; s + 1 < points.size(); ++s) {
            Vec3 ab = points[s + 1] - points[s];
            // Projects p onto the segment and clamps to its ends. For a segment from (0,0,0) to
            // (10,0,0) and p = (4,0,3), t is 0.4, the nearest point (4,0,0) and d2 is 9.
            float t = std::clamp(dot(p - points[s], ab) / ab.sqrLength(), 0.f, 1.f);
            float d2 = (points[s] + ab * t - p).sqrLength();
            // Comparing squared distances avoids a root per segment. The comma keeps both
            // assignments under the if, and on a tie the earlier segment stays.
            if (d2 < best) best = d2, along = distances[s] + (distances[s + 1] - distances[s]) * t;
        }
        benchmark::DoNotOptimize(along);
    }
    state.counters["samples"] = static_cast<double>(points.size());
}
BENCHMARK(BM_PathClosestDistanceLinearScan);

} // namespace
} // namespace hl

BENCHMARK_MAIN();
