#include <gtest/gtest.h>

#include <cmath>

#include "platform/path/BezierPath.h"

namespace hl {
namespace {

constexpr float kRadius = 10.f;

Vec3 onCircle(float degrees) {
    float a = degrees * kDeg2Rad;
    return {kRadius * std::cos(a), 0, kRadius * std::sin(a)};
}

// Anchors every 15 degrees on a quarter circle in the ground plane, turning from +z towards -x.
BezierPath quarterCircle() {
    PathShape shape;
    for (float deg = 0; deg <= 90.f; deg += 15.f)
        shape.anchors.push_back(onCircle(deg));
    return BezierPath(shape);
}

TEST(PathSampling, StraightAnchorsGiveExactDistancesEvenWhenUnevenlySpaced) {
    // The uneven anchors catch handles that overshoot and make the curve double back.
    BezierPath path(PathShape{{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}});
    EXPECT_NEAR(path.length(), 10.f, 1e-3f);
    for (float d : {0.f, 0.05f, 1.f, 3.3f, 7.25f, 9.99f, 10.f}) {
        Vec3 p = path.pointAtDistance(d, EndOfPath::Stop);
        EXPECT_NEAR(p.x, d, 1e-3f) << d;
        EXPECT_NEAR(p.y, 0.f, 1e-5f) << d;
        EXPECT_NEAR(p.z, 0.f, 1e-5f) << d;
    }
}

TEST(PathSampling, SamplesAreEvenlySpacedAlongTheCurve) {
    BezierPath path = quarterCircle();
    const auto& points = path.vertices().points();
    ASSERT_GT(points.size(), 100u);
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_NEAR(distance(points[i - 1], points[i]), 0.1f, 2e-3f);
    // The last step ends on the last anchor and may be shorter or longer, within half a step.
    float last = distance(points[points.size() - 2], points.back());
    EXPECT_GE(last, 0.05f);
    EXPECT_LE(last, 0.15f);
    EXPECT_EQ(points.back(), onCircle(90.f));
}

TEST(PathSampling, QuarterCircleStaysOnTheCircleAndHasItsLength) {
    BezierPath path = quarterCircle();
    EXPECT_NEAR(path.length(), kPi * kRadius / 2, 0.005f);
    for (Vec3 p : path.vertices().points())
        EXPECT_NEAR(Vec3(p.x, 0, p.z).length(), kRadius, 0.002f);
}

TEST(PathSampling, ClosedCircleJoinsSmoothlyAtItsSeam) {
    PathShape shape;
    shape.closed = true;
    for (float deg = 0; deg < 360.f; deg += 45.f)
        shape.anchors.push_back(onCircle(deg));
    BezierPath path(shape);
    EXPECT_NEAR(path.length(), 2 * kPi * kRadius, 0.2f);
    float len = path.length();
    EXPECT_LT(distance(path.pointAtDistance(len - 0.01f), path.pointAtDistance(0.01f)), 0.03f);
    EXPECT_GT(dot(path.directionAtDistance(len - 0.01f), path.directionAtDistance(0.01f)), 0.999f);
    // The circle's tangent at angle 0 (anticlockwise seen from above in x/z) is +z.
    EXPECT_GT(dot(path.directionAtDistance(0), Vec3::forward()), 0.999f);
}

TEST(PathSampling, DegenerateAnchorListsGiveAPointPath) {
    struct Case {
        const char* name;
        std::vector<Vec3> anchors;
        Vec3 expected;
    };
    const Case cases[] = {
        {"none", {}, {0, 0, 0}},
        {"one", {{1, 2, 3}}, {1, 2, 3}},
        {"two equal", {{1, 2, 3}, {1, 2, 3}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        BezierPath path(PathShape{c.anchors});
        EXPECT_EQ(path.length(), 0.f) << c.name;
        EXPECT_EQ(path.pointAtDistance(5.f), c.expected) << c.name;
        EXPECT_EQ(path.closestPointOnPath({7, 7, 7}), c.expected) << c.name;
        EXPECT_EQ(path.closestDistanceAlongPath({7, 7, 7}), 0.f) << c.name;
    }
}

} // namespace
} // namespace hl
