// Push-out of overlapping shapes: the way out and how deep, from a table, and over random
// pairs checked against the exact overlap tests.
#include <gtest/gtest.h>

#include <variant>

#include "platform/math/Random.h"
#include "platform/physics/Penetration.h"

using namespace hl;

namespace {

// Half extents of 0.5 put the faces at -0.5 and 0.5 on each axis, which the depths in the table
// are worked from.
const Obb kUnitBox{{0, 0, 0}, Quat::identity(), {0.5f, 0.5f, 0.5f}};

// The normal is the way the moving shape must go to leave the fixed one, so swapping the two
// shapes flips it. When sinks is false, the normal and depth are not read.
struct PushCase {
    const char* name;
    Shape moving, fixed;
    bool sinks;
    Vec3 normal;
    float depth;
};

// A ball at height 0.9 with radius 0.5 reaches down to 0.4, which is 0.1 below the box top. With
// its centre inside at x = 0.4, it needs 0.1 to reach the face plus its radius, 0.6. Concentric
// balls have no direction between centres, so up is expected, with the sum of the radii as depth.
// Bare touching gives no result.
TEST(Penetration, WayOutAndDepth) {
    const PushCase cases[] = {
        {"ball resting in a box top", Sphere{{0, 0.9f, 0}, 0.5f}, kUnitBox, true, {0, 1, 0}, 0.1f},
        {"ball centre inside, near a side", Sphere{{0.4f, 0, 0}, 0.5f}, kUnitBox, true, {1, 0, 0}, 0.6f},
        {"ball only touching", Sphere{{0, 1, 0}, 0.5f}, kUnitBox, false, {}, 0},
        {"ball apart", Sphere{{0, 3, 0}, 0.5f}, kUnitBox, false, {}, 0},
        {"balls", Sphere{{0.8f, 0, 0}, 0.5f}, Sphere{{0, 0, 0}, 0.5f}, true, {1, 0, 0}, 0.2f},
        {"concentric balls go up", Sphere{{0, 0, 0}, 0.5f}, Sphere{{0, 0, 0}, 0.5f}, true, {0, 1, 0}, 1.f},
        {"box sunk into a box",
         Obb{{0, 0.9f, 0}, Quat::identity(), {0.5f, 0.5f, 0.5f}},
         kUnitBox,
         true,
         {0, 1, 0},
         0.1f},
        {"turned box sunk into a box",
         Obb{{0.1f, 0.9f, 0}, Quat::euler(0, 45, 0), {0.5f, 0.5f, 0.5f}},
         kUnitBox,
         true,
         {0, 1, 0},
         0.1f},
        {"box on a ball",
         Obb{{0, 0.9f, 0}, Quat::identity(), {0.5f, 0.5f, 0.5f}},
         Sphere{{0, 0, 0}, 0.5f},
         true,
         {0, 1, 0},
         0.1f},
        {"capsule standing in a box top",
         Capsule{{0, 0.9f, 0}, {0, 2, 0}, 0.5f},
         kUnitBox,
         true,
         {0, 1, 0},
         0.1f},
        {"capsule run through a box",
         Capsule{{-2, 0.3f, 0}, {2, 0.3f, 0}, 0.1f},
         kUnitBox,
         true,
         {0, 1, 0},
         0.3f},
        {"box on a lying capsule",
         Obb{{0, 0.9f, 0}, Quat::identity(), {0.5f, 0.5f, 0.5f}},
         Capsule{{-1, 0, 0}, {1, 0, 0}, 0.5f},
         true,
         {0, 1, 0},
         0.1f},
        {"crossed capsules",
         Capsule{{-1, 0, 0}, {1, 0, 0}, 0.5f},
         Capsule{{0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f},
         true,
         {0, -1, 0},
         0.2f},
        {"ball on a capsule's side",
         Sphere{{0, 0.8f, 0.5f}, 0.5f},
         Capsule{{0, 0, -1}, {0, 0, 1}, 0.5f},
         true,
         {0, 1, 0},
         0.2f},
        {"capsule end on a ball",
         Capsule{{0, 0.8f, 0}, {0, 3, 0}, 0.5f},
         Sphere{{0, 0, 0}, 0.5f},
         true,
         {0, 1, 0},
         0.2f},
    };
    for (const PushCase& c : cases) {
        auto p = penetration(c.moving, c.fixed);
        // Stops the whole table on a mismatch; past this point, an empty result is an expected one
        // and has nothing more to compare.
        ASSERT_EQ(p.has_value(), c.sinks) << c.name;
        if (!p) continue;
        EXPECT_NEAR(p->normal.x, c.normal.x, 1e-3f) << c.name;
        EXPECT_NEAR(p->normal.y, c.normal.y, 1e-3f) << c.name;
        EXPECT_NEAR(p->normal.z, c.normal.z, 1e-3f) << c.name;
        EXPECT_NEAR(p->depth, c.depth, 1e-4f) << c.name;
    }
}

Shape randomShape(Random& r) {
    // Centres stay within a cube of side 2, close to the shapes' own sizes, so that many pairs
    // overlap.
    Vec3 c{r.range(-1.f, 1.f), r.range(-1.f, 1.f), r.range(-1.f, 1.f)};
    Quat q = Quat::euler(r.range(0.f, 360.f), r.range(0.f, 360.f), r.range(0.f, 360.f));
    switch (r.range(0, 3)) {
    case 0:
        return Obb{c, q, {r.range(0.1f, 1.f), r.range(0.1f, 1.f), r.range(0.1f, 1.f)}};
    case 1:
        return Sphere{c, r.range(0.1f, 1.f)};
    // Takes each value other than 0 and 1.
    default: {
        // The segment runs along the rotated y axis, evenly about the centre; a half length near 0
        // makes the capsule almost a ball.
        Vec3 half = q * Vec3{0, r.range(0.f, 1.f), 0};
        return Capsule{c - half, c + half, r.range(0.1f, 0.8f)};
    }
    }
}

TEST(Penetration, PushingOutSeparatesAndNoLessWould) {
    Random random(7);
    int sunk = 0;
    for (int i = 0; i < 4000; ++i) {
        Shape a = randomShape(random), b = randomShape(random);
        auto p = penetration(a, b);
        if (!overlaps(a, b)) {
            // Touch-level overlaps may still report a sliver; a real miss never sinks.
            if (p) {
                // The two functions may disagree by rounding at the surface, so a depth under 1e-4
                // is accepted here.
                EXPECT_LT(p->depth, 1e-4f) << i;
            }
            continue;
        }
        ASSERT_TRUE(p) << "overlapping pair " << i << " reports no way out";
        ++sunk;
        EXPECT_NEAR(p->normal.length(), 1.f, 1e-4f);
        // Works on a copy, since the original position is needed again for the shorter push.
        Shape out = a;
        // The extra 2e-3 opens a real gap; a push by the exact depth would leave the shapes
        // touching, where rounding decides the answer.
        translate(out, p->normal * (p->depth + 2e-3f));
        EXPECT_FALSE(overlaps(out, b)) << "pair " << i << " still overlaps after the push";
        // A box against a capsule through it is pushed along the box's axes, not minimally.
        bool boxCapsule = (std::holds_alternative<Obb>(a) && std::holds_alternative<Capsule>(b)) ||
                          (std::holds_alternative<Capsule>(a) && std::holds_alternative<Obb>(b));
        // Shallow pairs are left out because the tenth held back, under 1e-3 there, is too close
        // to rounding to judge.
        if (!boxCapsule && p->depth > 1e-2f) {
            Shape half = a;
            // Nine tenths of the depth must not be enough: for a depth of 0.5, a push of 0.45
            // still has to overlap.
            translate(half, p->normal * (p->depth * 0.9f));
            EXPECT_TRUE(overlaps(half, b)) << "pair " << i << " was pushed further than needed";
        }
    }
    // Guards against a run that proves little: over a quarter of the 4000 pairs must really have
    // overlapped.
    EXPECT_GT(sunk, 1000);
}

} // namespace
