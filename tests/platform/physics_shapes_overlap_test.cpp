#include <gtest/gtest.h>

#include "platform/physics/Shapes.h"

namespace hl {
namespace {

const Quat kYaw45 = Quat::angleAxis(45, Vec3::up());
const Quat kRoll45 = Quat::angleAxis(45, Vec3::forward());
const Quat kPitch45 = Quat::angleAxis(45, Vec3::right());

Obb box(Vec3 center, Vec3 half = {1, 1, 1}, Quat rotation = Quat::identity()) {
    return {center, rotation, half};
}
Capsule capsule(Vec3 a, Vec3 b, float r) {
    return {a, b, r};
}

struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool expected;
};

// Each pair at touching and just apart, plus the case that a cheaper test gets wrong.
const OverlapCase kCases[] = {
    {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
    {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.001f, 0, 0}, 1}, false},
    {"sphere inside sphere", Sphere{{0, 0, 0}, 5}, Sphere{{1, 0, 0}, 0.5f}, true},

    {"sphere touching capsule side", Sphere{{1.5f, 2, 0}, 1}, capsule({0, 0, 0}, {0, 4, 0}, 0.5f), true},
    {"sphere apart from capsule side", Sphere{{1.51f, 2, 0}, 1}, capsule({0, 0, 0}, {0, 4, 0}, 0.5f), false},
    {"sphere touching capsule cap", Sphere{{0, 5.5f, 0}, 1}, capsule({0, 0, 0}, {0, 4, 0}, 0.5f), true},
    // Within reach of the side's line, but past the end: only the cap counts.
    {"sphere beside capsule end", Sphere{{1.1f, 5.1f, 0}, 1}, capsule({0, 0, 0}, {0, 4, 0}, 0.5f), false},

    {"sphere touching box face", Sphere{{2, 0, 0}, 1}, box({0, 0, 0}), true},
    {"sphere apart from box face", Sphere{{2.01f, 0, 0}, 1}, box({0, 0, 0}), false},
    {"sphere near box corner", Sphere{{1.5f, 1.5f, 1.5f}, 1}, box({0, 0, 0}), true},
    {"sphere inside the corner's bounds", Sphere{{1.6f, 1.6f, 1.6f}, 1}, box({0, 0, 0}), false},
    {"sphere inside box", Sphere{{0.2f, 0, 0}, 0.1f}, box({0, 0, 0}), true},
    {"sphere reaching rotated box corner", Sphere{{2.3f, 0, 0}, 0.9f}, box({0, 0, 0}, {1, 1, 1}, kYaw45),
     true},
    {"sphere short of rotated box corner", Sphere{{2.3f, 0, 0}, 0.85f}, box({0, 0, 0}, {1, 1, 1}, kYaw45),
     false},

    {"parallel capsules touching", capsule({0, 0, 0}, {0, 4, 0}, 0.5f), capsule({1, 0, 0}, {1, 4, 0}, 0.5f),
     true},
    {"parallel capsules apart", capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
     capsule({1.01f, 0, 0}, {1.01f, 4, 0}, 0.5f), false},
    {"crossed capsules close", capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
     capsule({0, 0.9f, -2}, {0, 0.9f, 2}, 0.5f), true},
    {"crossed capsules apart", capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
     capsule({0, 1.1f, -2}, {0, 1.1f, 2}, 0.5f), false},
    {"capsules end to end touching", capsule({0, 0, 0}, {0, 1, 0}, 1), capsule({0, 3, 0}, {0, 5, 0}, 1),
     true},
    {"capsules end to end apart", capsule({0, 0, 0}, {0, 1, 0}, 1), capsule({0, 3.01f, 0}, {0, 5, 0}, 1),
     false},
    // The lines cross, the segments do not come near each other.
    {"capsules on crossing lines", capsule({0, 0, 0}, {1, 0, 0}, 0.3f),
     capsule({3, -1, 0.2f}, {3, 1, 0.2f}, 0.3f), false},

    {"capsule lying on box", capsule({-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f), box({0, 0, 0}), true},
    {"capsule above box", capsule({-3, 1.51f, 0}, {3, 1.51f, 0}, 0.5f), box({0, 0, 0}), false},
    // Far ends, but the middle of the segment passes an edge of the box.
    {"capsule reaching box edge", capsule({2, 2, -5}, {2, 2, 5}, 1.5f), box({0, 0, 0}), true},
    {"capsule short of box edge", capsule({2, 2, -5}, {2, 2, 5}, 1.4f), box({0, 0, 0}), false},
    {"capsule piercing box", capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), box({0, 0, 0}), true},
    {"capsule inside box", capsule({-0.5f, 0, 0}, {0.5f, 0, 0}, 0.1f), box({0, 0, 0}), true},
    {"capsule reaching rolled box", capsule({-3, 1.9f, 0}, {3, 1.9f, 0}, 0.5f),
     box({0, 0, 0}, {1, 1, 1}, kRoll45), true},
    {"capsule above rolled box", capsule({-3, 1.9f, 0}, {3, 1.9f, 0}, 0.45f),
     box({0, 0, 0}, {1, 1, 1}, kRoll45), false},
    {"capsule along box diagonal", capsule({-3, -3, -3}, {-1.2f, -1.2f, -1.2f}, 0.3f), box({0, 0, 0}), false},

    {"boxes touching", box({0, 0, 0}), box({2, 0, 0}), true},
    {"boxes apart", box({0, 0, 0}), box({2.001f, 0, 0}), false},
    {"box inside box", box({0, 0, 0}, {3, 3, 3}), box({0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, kYaw45), true},
    {"box reaching rotated box", box({0, 0, 0}), box({2.3f, 0, 0}, {1, 1, 1}, kYaw45), true},
    {"box short of rotated box", box({0, 0, 0}), box({2.45f, 0, 0}, {1, 1, 1}, kYaw45), false},
    {"rotated boxes corner to corner", box({0, 0, 0}, {1, 1, 1}, kYaw45),
     box({2.8f, 0, 0}, {1, 1, 1}, kYaw45), true},
    {"rotated boxes apart", box({0, 0, 0}, {1, 1, 1}, kYaw45), box({2.9f, 0, 0}, {1, 1, 1}, kYaw45), false},
    // Crossed edges: only the cross product of the two edges separates these.
    {"crossed box edges touching", box({0, 0, 0}, {1, 1, 1}, kRoll45), box({0, 2.8f, 0}, {1, 1, 1}, kPitch45),
     true},
    {"crossed box edges apart", box({0, 0, 0}, {1, 1, 1}, kRoll45), box({0, 2.9f, 0}, {1, 1, 1}, kPitch45),
     false},
    {"long box end", box({0, 0, 0}, {2, 0.5f, 0.5f}), box({2.4f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
    {"long box end apart", box({0, 0, 0}, {2, 0.5f, 0.5f}), box({2.6f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
};

TEST(ShapeOverlap, EveryPairBothWaysRound) {
    for (const OverlapCase& c : kCases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
        // Bounds are conservative: shapes that overlap have overlapping bounds.
        if (c.expected) {
            EXPECT_TRUE(overlaps(bounds(c.a), bounds(c.b))) << c.name;
        }
    }
}

TEST(ShapeOverlap, PlacementScalesInTheObjectsFrameThenRotates) {
    // A unit box stretched four times along its own x, then turned a quarter about y: its
    // long side runs along world z.
    Placement turned{{0, 0, 0}, Quat::angleAxis(90, Vec3::up()), {4, 1, 1}};
    Obb stretched = placeBox(turned, {0, 0, 0}, {1, 1, 1});
    Obb unit = box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    unit.center = {0, 0, 2.4f};
    EXPECT_TRUE(overlaps(stretched, unit));
    unit.center = {2.4f, 0, 0};
    EXPECT_FALSE(overlaps(stretched, unit));

    // The collider's own centre moves with the scale and the rotation.
    Obb offset = placeBox(turned, {1, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(offset.center.z, -4.f, 1e-5f);

    Placement tall{{1, 0, 0}, Quat::identity(), {0.5f, 3, 2}};
    Sphere sphere = placeSphere(tall, {0, 1, 0}, 0.5f);
    EXPECT_NEAR(sphere.radius, 1.5f, 1e-6f);
    EXPECT_NEAR(sphere.center.y, 3.f, 1e-6f);

    // Height 2 stretched to 6 along y, radius 0.5 grown to 1 by the larger of x and z.
    Capsule capsule = placeCapsule(tall, {0, 0, 0}, 0.5f, 2, 1);
    EXPECT_NEAR(capsule.radius, 1.f, 1e-6f);
    EXPECT_NEAR(capsule.a.y, -2.f, 1e-5f);
    EXPECT_NEAR(capsule.b.y, 2.f, 1e-5f);
    // A capsule shorter than its own two caps is a sphere.
    Capsule squat = placeCapsule({}, {0, 0, 0}, 1, 1, 0);
    EXPECT_EQ(squat.a, squat.b);
}

} // namespace
} // namespace hl
