/*
 * Checks the distance, nearest-point and rotation queries of BezierPath in three ways: against
 * hand-worked tables, against a plain scan of the sampled polyline, and against one another. On
 * the straight path, distance equals x, so one expected number serves for both a distance and a
 * point. Where no such number exists, a query is fed back into another, as when a closest distance
 * must lead pointAtDistance to the closest point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Random.h"
#include "platform/path/BezierPath.h"

namespace hl {
namespace {

// Ten units along +x from the origin.
BezierPath straightPath(float spacing = 0.1f) {
    // The middle anchor is off centre, with legs of 4 and 6, so distance must follow arc length
    // and not the share of anchors passed.
    PathShape shape{{{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}};
    shape.spacing = spacing;
    return BezierPath(shape);
}

// Checks each axis by itself, so a failure names the axis that is off; the caller's text tells
// which table row it was.
void expectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Loop wraps by the length 10: 25 - 20 = 5 and -23 + 30 = 7. Reverse repeats every 20: 12 lies on
// the way back at 20 - 12 = 8, while -12 wraps to 8 on the way out, so backwards is false. Stop
// clamps, even for infinity.
TEST(PathQueries, EndOfPathModesBeyondBothEnds) {
    struct Case {
        EndOfPath mode;
        float distance;
        float expected;
        bool backwards;
    };
    const Case cases[] = {
        {EndOfPath::Loop, 4, 4, false},
        {EndOfPath::Loop, 12, 2, false},
        {EndOfPath::Loop, 25, 5, false},
        {EndOfPath::Loop, -3, 7, false},
        {EndOfPath::Loop, -23, 7, false},
        {EndOfPath::Reverse, 12, 8, true},
        {EndOfPath::Reverse, 15, 5, true},
        {EndOfPath::Reverse, 20, 0, false},
        {EndOfPath::Reverse, 23, 3, false},
        {EndOfPath::Reverse, -3, 3, true},
        {EndOfPath::Reverse, -12, 8, false},
        {EndOfPath::Stop, 12, 10, false},
        {EndOfPath::Stop, -3, 0, false},
        {EndOfPath::Stop, 6.5f, 6.5f, false},
        {EndOfPath::Stop, std::numeric_limits<float>::infinity(), 10, false},
    };
    BezierPath path = straightPath();
    for (const Case& c : cases) {
        std::string what =
            "mode " + std::to_string(static_cast<int>(c.mode)) + " d " + std::to_string(c.distance);
        // The location and the point are asked for separately, so both must treat the end mode
        // alike.
        PathLocation at = path.vertices().locate(c.distance, c.mode);
        EXPECT_NEAR(at.distance, c.expected, 1e-3f) << what;
        EXPECT_EQ(at.backwards, c.backwards) << what;
        expectNear(path.pointAtDistance(c.distance, c.mode), {c.expected, 0, 0}, 1e-3f, what);
    }
}

TEST(PathQueries, ClosestDistanceProjectsOntoSegmentsAndClampsAtTheEnds) {
    struct Case {
        Vec3 position;
        float expected;
    };
    // Samples a whole unit apart: the answers between samples show projection onto the
    // polyline rather than snapping to the nearest sample.
    const Case cases[] = {
        {{5.5f, 2, 0}, 5.5f}, {{5.3f, -3, 4}, 5.3f}, {{0.25f, 0, 0}, 0.25f},
        {{-4, 1, 0}, 0},      {{14, 0, 3}, 10},      {{10, 0, 0}, 10},
    };
    // Positions beyond an end, such as x = -4 or x = 14, must clamp to 0 and 10.
    BezierPath path = straightPath(1.f);
    for (const Case& c : cases) {
        std::string what = "at " + std::to_string(c.position.x) + "," + std::to_string(c.position.y);
        EXPECT_NEAR(path.closestDistanceAlongPath(c.position), c.expected, 1e-4f) << what;
        expectNear(path.closestPointOnPath(c.position), {c.expected, 0, 0}, 1e-4f, what);
    }
}

TEST(PathQueries, ClosedPathSeamMeasuresFromTheStart) {
    PathShape shape{{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true};
    BezierPath path(shape);
    // The point is straight above the first anchor, which is both distance 0 and the full length
    // on a closed path; the answer must be 0.
    EXPECT_NEAR(path.closestDistanceAlongPath({0, 5, 0}), 0.f, 1e-4f);
    // Half a unit before the seam, lifted by 1, the answer must stay strictly below the length.
    EXPECT_LT(path.closestDistanceAlongPath(path.pointAtDistance(path.length() - 0.5f) + Vec3{0, 1, 0}),
              path.length());
}

// A long winding path in three dimensions against a scan of every segment.
TEST(PathQueries, ClosestPointMatchesAFullScanOnALongWindingPath) {
    Random random(7);
    PathShape shape;
    for (int i = 0; i < 40; ++i)
        shape.anchors.push_back(
            {random.range(-30.f, 30.f), random.range(-5.f, 5.f), random.range(-30.f, 30.f)});
    BezierPath path(shape);
    const auto& points = path.vertices().points();
    // Keeps the test meaningful: a short list of points would make the scan too easy to match.
    ASSERT_GT(points.size(), 2000u);

    for (int q = 0; q < 500; ++q) {
        Vec3 position{random.range(-40.f, 40.f), random.range(-10.f, 10.f), random.range(-40.f, 40.f)};
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Vec3 ab = points[i + 1] - points[i];
            // Fraction along the segment of the nearest point, held to the segment. With ab = (2,
            // 0, 0) and an offset of (3, 1, 0) it is 6 / 4 = 1.5, which clamps to the far end.
            // Neighbouring points must differ, or this divides by zero.
            float t = std::clamp(dot(position - points[i], ab) / ab.sqrLength(), 0.f, 1.f);
            best = std::min(best, distance(points[i] + ab * t, position));
        }
        Vec3 found = path.closestPointOnPath(position);
        // Distances are compared, not points, because two places on a winding path can be equally
        // near.
        EXPECT_NEAR(distance(found, position), best, 1e-4f) << q;
        // The distance along the path names the same point.
        EXPECT_LT(distance(path.pointAtDistance(path.closestDistanceAlongPath(position)), found), 1e-3f) << q;
    }
}

TEST(PathQueries, RotationFacesIncreasingDistanceWithUpFromTheNormal) {
    // A quarter turn from +z to +x in the ground plane, then a climb.
    PathShape flat{{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}};
    // Climbs 5 for every 10 forward, about 26.6 degrees, so the y of its up vector is about 0.894,
    // just over the 0.85 bound below.
    PathShape climbing{{{0, 0, 0}, {0, 5, 10}, {0, 10, 20}}};
    for (const PathShape& shape : {flat, climbing}) {
        BezierPath path(shape);
        for (float d = 0; d <= path.length(); d += path.length() / 16) {
            Quat rotation = path.rotationAtDistance(d, EndOfPath::Stop);
            // Stop clamps both samples, so at d = 0 this becomes a one-sided step from 0 to 0.05
            // instead of wrapping to the other end.
            Vec3 ahead = path.pointAtDistance(d + 0.05f, EndOfPath::Stop) -
                         path.pointAtDistance(d - 0.05f, EndOfPath::Stop);
            // 0.999 allows about 2.6 degrees between the facing and the measured step.
            EXPECT_GT(dot(rotation * Vec3::forward(), ahead.normalized()), 0.999f) << d;
            Vec3 up = rotation * Vec3::up();
            EXPECT_NEAR(dot(up, rotation * Vec3::forward()), 0.f, 1e-4f) << d;
            if (&shape == &flat)
                expectNear(up, Vec3::up(), 1e-4f, "flat up at " + std::to_string(d));
            else
                EXPECT_GT(up.y, 0.85f) << d;
        }
        // The pose a follower reads is both answers at once, bit for bit, under every mode.
        for (EndOfPath mode : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop})
            for (float d : {-3.f, 0.f, 7.3f, path.length(), 1.6f * path.length()}) {
                // The distances cover both sides of the path: 1.6 lengths lands at 0.6 under Loop,
                // at 0.4 on the way back under Reverse, and at the end under Stop.
                const PathPose pose = path.poseAtDistance(d, mode);
                const Vec3 point = path.pointAtDistance(d, mode);
                const Quat rotation = path.rotationAtDistance(d, mode);
                EXPECT_TRUE(pose.point.x == point.x && pose.point.y == point.y && pose.point.z == point.z)
                    << d;
                EXPECT_TRUE(pose.rotation.x == rotation.x && pose.rotation.y == rotation.y &&
                            pose.rotation.z == rotation.z && pose.rotation.w == rotation.w)
                    << d;
            }
        // The returning half of Reverse still faces along increasing distance.
        EXPECT_GT(dot(path.rotationAtDistance(1.5f * path.length(), EndOfPath::Reverse) * Vec3::forward(),
                      path.directionAtDistance(0.5f * path.length())),
                  0.9999f);
    }
}

} // namespace
} // namespace hl
