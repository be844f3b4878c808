/*
 * Checks ray casts against spheres, oriented boxes, capsules and axis-aligned boxes with two
 * tables of cases, each walked by one loop. An optional distance in each row says whether a hit is
 * expected and how far along the ray. The Shape overload of raycast gives distance, point and
 * normal, the Aabb one only the distance of entry. Distances are lengths in space, so directions
 * need not be unit vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/physics/Raycast.h"

namespace hl {
namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
const float kHalfRoot2 = std::sqrt(0.5f);

struct RayCase {
    const char* name;
    Ray ray;
    Shape shape;
    // The limit is inclusive: with the sphere's surface 4 away, a reach of 4 hits and one of 3.99
    // misses.
    float maxDistance;
    std::optional<float> distance; // nothing: a miss
    // Not compared for a miss. A ray starting inside a shape hits at distance 0, with a normal
    // pointing back against its direction.
    Vec3 normal;
};

const Sphere kUnitSphere{{0, 0, 0}, 1};
const Obb kUnitBox{{0, 0, 0}, Quat::identity(), {1, 1, 1}};
const Obb kTurnedBox{{0, 0, 0}, Quat::angleAxis(45, Vec3::up()), {1, 1, 1}};
const Capsule kUpright{{0, -2, 0}, {0, 2, 0}, 1};

// For the turned box, the ray at z = 0.3 meets the plane (-x + z) * 0.7071 = 1 at x = -1.114,
// which is 3.886 from its start.
const RayCase kCases[] = {
    {"sphere from outside", {{-5, 0, 0}, {1, 0, 0}}, kUnitSphere, kFar, 4.f, {-1, 0, 0}},
    {"sphere, long direction", {{-5, 0, 0}, {3, 0, 0}}, kUnitSphere, kFar, 4.f, {-1, 0, 0}},
    {"sphere passed by", {{-5, 1.01f, 0}, {1, 0, 0}}, kUnitSphere, kFar, std::nullopt, {}},
    {"sphere behind", {{5, 0, 0}, {1, 0, 0}}, kUnitSphere, kFar, std::nullopt, {}},
    {"sphere from inside", {{0.5f, 0, 0}, {0, 1, 0}}, kUnitSphere, kFar, 0.f, {0, -1, 0}},
    {"sphere just out of reach", {{-5, 0, 0}, {1, 0, 0}}, kUnitSphere, 3.99f, std::nullopt, {}},
    {"sphere at the reach", {{-5, 0, 0}, {1, 0, 0}}, kUnitSphere, 4.f, 4.f, {-1, 0, 0}},

    {"box from above", {{0.3f, 5, -0.2f}, {0, -1, 0}}, kUnitBox, kFar, 4.f, {0, 1, 0}},
    {"box from a diagonal", {{-3, -2.5f, 0}, {1, 1, 0}}, kUnitBox, kFar, 2 * std::sqrt(2.f), {-1, 0, 0}},
    {"box passed by along a face", {{-5, 1.01f, 0}, {1, 0, 0}}, kUnitBox, kFar, std::nullopt, {}},
    {"box from inside", {{0.5f, 0.5f, 0.5f}, {0, 0, 1}}, kUnitBox, kFar, 0.f, {0, 0, -1}},
    {"box out of reach", {{0, 5, 0}, {0, -1, 0}}, kUnitBox, 3.9f, std::nullopt, {}},
    // The face turned towards -x and +z is 1 from the centre along its normal.
    {"turned box",
     {{-5, 0, 0.3f}, {1, 0, 0}},
     kTurnedBox,
     kFar,
     5 - (1 - 0.3f * kHalfRoot2) / kHalfRoot2,
     {-kHalfRoot2, 0, kHalfRoot2}},
    {"turned box passed by", {{-5, 0, 1.5f}, {1, 0, 0}}, kTurnedBox, kFar, std::nullopt, {}},

    {"capsule side", {{-5, 0.5f, 0}, {1, 0, 0}}, kUpright, kFar, 4.f, {-1, 0, 0}},
    {"capsule cap from above", {{0, 10, 0}, {0, -1, 0}}, kUpright, kFar, 7.f, {0, 1, 0}},
    // Level with the cap, so only the rounded end is in the way.
    {"capsule cap from the side",
     {{-5, 2.5f, 0}, {1, 0, 0}},
     kUpright,
     kFar,
     5 - std::sqrt(0.75f),
     {-std::sqrt(0.75f), 0.5f, 0}},
    {"capsule passed by above", {{-5, 3.01f, 0}, {1, 0, 0}}, kUpright, kFar, std::nullopt, {}},
    {"capsule from inside", {{0, 2.5f, 0}, {1, 0, 0}}, kUpright, kFar, 0.f, {-1, 0, 0}},
    {"capsule out of reach", {{-5, 0, 0}, {1, 0, 0}}, kUpright, 3.5f, std::nullopt, {}},
    {"no direction", {{-5, 0, 0}, {0, 0, 0}}, kUpright, kFar, std::nullopt, {}},
};

TEST(ShapeRaycast, HitsMissesAndTheirDistancesAndNormals) {
    for (const RayCase& c : kCases) {
        auto hit = raycast(c.ray, c.shape, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.name;
        // Without normalizing, the row with direction {3, 0, 0} would expect x = -5 + 3 * 4 = 7
        // instead of -1.
        Vec3 expectedPoint = c.ray.origin + c.ray.direction.normalized() * *c.distance;
        EXPECT_LT(distance(hit->point, expectedPoint), 1e-4f) << c.name;
        EXPECT_LT(distance(hit->normal, c.normal), 1e-4f) << c.name;
    }
}

TEST(ShapeRaycast, BoxSlabs) {
    const Aabb box{{1, 1, 1}, {2, 3, 4}};
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        std::optional<float> entry;
    };
    // A ray parallel to a slab can hit only if it starts within it: y = 0.5 is outside 1 to 3 and
    // misses, while y = 1 lies on the face and counts. The diagonal reaches the corner {1, 1, 1}
    // after a length of 1.732, not 1.
    const Case cases[] = {
        {"enters a face", {{0, 2, 2}, {1, 0, 0}}, kFar, 1.f},
        {"starts inside", {{1.5f, 2, 2}, {0, -1, 0}}, kFar, 0.f},
        {"axis-parallel beside", {{0, 0.5f, 2}, {1, 0, 0}}, kFar, std::nullopt},
        {"along a face plane", {{0, 1, 2}, {1, 0, 0}}, kFar, 1.f},
        {"pointing away", {{0, 2, 2}, {-1, 0, 0}}, kFar, std::nullopt},
        {"short", {{0, 2, 2}, {1, 0, 0}}, 0.5f, std::nullopt},
        {"diagonal", {{0, 0, 0}, {1, 1, 1}}, kFar, std::sqrt(3.f)},
    };
    for (const Case& c : cases) {
        auto entry = raycast(c.ray, box, c.maxDistance);
        ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.name;
        if (entry) {
            EXPECT_NEAR(*entry, *c.entry, 1e-5f) << c.name;
        }
    }
}

} // namespace
} // namespace hl
