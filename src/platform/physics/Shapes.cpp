/*
 * Provides bounds, closest points, distances and overlap tests for boxes, spheres and capsules,
 * and builds those shapes from an object's placement. Overlap tests compare squared distances with
 * squared radii, or look for a separating axis between two boxes; shapes that just touch overlap.
 * Building has two stages: a form function works out what depends on rotation and scale, and place
 * then adds a position, so a form can be reused while only the position changes. The Shape
 * overloads dispatch to the concrete ones.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hl {

namespace {

float clamp01f(float v) {
    return v < 0 ? 0.f : (v > 1 ? 1.f : v);
}

// Undoes the box's translation first and its rotation second, the reverse of how a local point is
// placed. Distances are unchanged by it.
Vec3 toLocal(const Obb& box, Vec3 point) {
    return box.rotation.inverse() * (point - box.center);
}

// Sums the squared overshoot past each face, so a point inside gives 0. For p = (3, 2, 0) and half
// extents of 1 the result is 4 + 1 = 5.
float sqrDistanceToLocalBox(Vec3 p, Vec3 h) {
    float d = 0;
    for (int k = 0; k < 3; ++k) {
        float excess = std::fabs(p[k]) - h[k];
        if (excess > 0) d += excess * excess;
    }
    return d;
}

// Joins several lambdas into one callable for std::visit; the guide below lets the lambda types be
// deduced from the initialiser.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

BoxAxes boxAxes(const Quat& rotation) {
    return {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
}

namespace {

// Half the size of the bounds of a box with these axes.
Vec3 boundsReach(const BoxAxes& axes, Vec3 halfExtents) {
    Vec3 extent;
    for (int j = 0; j < 3; ++j) {
        Vec3 a = axes[static_cast<std::size_t>(j)] * halfExtents[j];
        extent += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return extent;
}

} // namespace

Aabb bounds(const Obb& box) {
    return bounds(box, boxAxes(box.rotation));
}

Aabb bounds(const Obb& box, const BoxAxes& axes) {
    const Vec3 extent = boundsReach(axes, box.halfExtents);
    return {box.center - extent, box.center + extent};
}

Aabb bounds(const Sphere& s) {
    Vec3 r{s.radius, s.radius, s.radius};
    return {s.center - r, s.center + r};
}

Aabb bounds(const Capsule& c) {
    Vec3 r{c.radius, c.radius, c.radius};
    return {vmin(c.a, c.b) - r, vmax(c.a, c.b) + r};
}

Aabb bounds(const Shape& shape) {
    return std::visit([](const auto& s) { return bounds(s); }, shape);
}

Vec3 closestPointOnSegment(Vec3 a, Vec3 b, Vec3 point) {
    Vec3 ab = b - a;
    float len2 = ab.sqrLength();
    // A segment without length is the point a; dividing by len2 would give NaN.
    if (len2 <= 0) return a;
    return a + ab * clamp01f(dot(point - a, ab) / len2);
}

Vec3 closestPointOnBox(const Obb& box, Vec3 point) {
    Vec3 local = toLocal(box, point);
    // The half extents must not be negative, as std::clamp needs its lower bound not to exceed the
    // upper. A point inside the box is its own closest point, up to rounding.
    Vec3 h = box.halfExtents;
    Vec3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                 std::clamp(local.z, -h.z, h.z)};
    return box.center + box.rotation * clamped;
}

// Finds s on the first segment and t on the second, both in 0 to 1, that bring the two points
// closest. It solves for s on the endless lines, clamps it, takes the best t for that s, and if t
// has to be clamped works out s again for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,5,0), s =
// 1.5 is clamped to 1, t = -0.25 to 0, and the squared distance is 2.
float sqrDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float eps = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) {
        // Both are points.
    } else if (a <= eps) {
        t = clamp01f(f / e);
    } else {
        float c = dot(d1, r);
        if (e <= eps) {
            s = clamp01f(-c / a);
        } else {
            float b = dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments: any s works, the clamps below find the matching t.
            s = denom > eps ? clamp01f((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clamp01f(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01f((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrLength();
}

float sqrDistanceSegmentBox(Vec3 a, Vec3 b, const Obb& box) {
    // In the box's frame the squared distance along the segment is a convex piecewise
    // quadratic in t, with pieces that change where a coordinate crosses a face plane.
    // Minimising each piece exactly gives the exact distance.
    Vec3 p = toLocal(box, a), d = toLocal(box, b) - p, h = box.halfExtents;
    // Room for both ends and for two face crossings on each of three axes.
    float breaks[8];
    int count = 0;
    breaks[count++] = 0;
    breaks[count++] = 1;
    for (int k = 0; k < 3; ++k) {
        // A coordinate that does not change crosses no face, and dividing by it must be avoided.
        if (d[k] == 0) continue;
        for (float face : {-h[k], h[k]}) {
            float t = (face - p[k]) / d[k];
            if (t > 0 && t < 1) breaks[count++] = t;
        }
    }
    std::sort(breaks, breaks + count);

    float best = sqrDistanceToLocalBox(p, h);
    for (int i = 0; i + 1 < count; ++i) {
        float t0 = breaks[i], t1 = breaks[i + 1];
        if (t1 <= t0) continue;
        // Between two breaks no coordinate crosses a face, so the midpoint tells for the whole
        // piece which coordinates lie outside the box.
        float mid = 0.5f * (t0 + t1);
        float qa = 0, qb = 0; // t^2 and t coefficients of the piece
        for (int k = 0; k < 3; ++k) {
            float x = p[k] + mid * d[k];
            if (x > h[k] || x < -h[k]) {
                float offset = p[k] - (x > h[k] ? h[k] : -h[k]);
                qa += d[k] * d[k];
                qb += 2 * offset * d[k];
            }
        }
        // The piece is qa t² + qb t plus a constant, lowest at -qb / (2 qa) and clamped to the
        // piece. With qa = 0 the distance does not change along it and either end will do. For p =
        // (-3, 2, 0), d = (6, 0, 0) and half extents of 1, the first piece has qa = 36 and qb =
        // -24, giving t = 1/3 and a squared distance of 1.
        float t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t1;
        best = std::min(best, sqrDistanceToLocalBox(p + d * t, h));
    }
    return best;
}

bool overlaps(const Sphere& a, const Sphere& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrLength() <= r * r;
}

bool overlaps(const Sphere& s, const Capsule& c) {
    float r = s.radius + c.radius;
    return (closestPointOnSegment(c.a, c.b, s.center) - s.center).sqrLength() <= r * r;
}

bool overlaps(const Sphere& s, const Obb& box) {
    return sqrDistanceToLocalBox(toLocal(box, s.center), box.halfExtents) <= s.radius * s.radius;
}

bool overlaps(const Capsule& a, const Capsule& b) {
    float r = a.radius + b.radius;
    return sqrDistanceSegmentSegment(a.a, a.b, b.a, b.b) <= r * r;
}

bool overlaps(const Capsule& c, const Obb& box) {
    return sqrDistanceSegmentBox(c.a, c.b, box) <= c.radius * c.radius;
}

bool overlaps(const Obb& a, const Obb& b) {
    return overlaps(a, boxAxes(a.rotation), b, boxAxes(b.rotation));
}

// Works in the frame of a: t is the offset between the centres and r holds the axes of b, both
// measured along the axes of a. The boxes are apart as soon as, on one axis, the offset exceeds
// the sum of both reaches. Aligned cubes with half extents of 1 and centres 2.5 apart along x
// separate on the first test, as 2.5 is more than 2 plus the small epsilon.
bool overlaps(const Obb& a, const BoxAxes& axesA, const Obb& b, const BoxAxes& axesB) {
    // Separating axes: the three faces of each box and the nine edge cross products.
    constexpr float eps = 1e-6f;
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float r[3][3], absR[3][3], t[3];
    Vec3 between = b.center - a.center;
    for (std::size_t i = 0; i < 3; ++i) {
        t[i] = dot(between, axesA[i]);
        for (std::size_t j = 0; j < 3; ++j) {
            r[i][j] = dot(axesA[i], axesB[j]);
            // The epsilon keeps near-parallel edges from making a zero cross product look separating.
            absR[i][j] = std::fabs(r[i][j]) + eps;
        }
    }
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // The same test along the faces of b, with the offset projected onto its axes through r.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    // The other two axes of each axis, in turn, without a division per lookup.
    constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
    // Axis i of a crossed with axis j of b. The axes are left unnormalised, which scales the
    // offset and both reaches alike and so does not change the outcome.
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kAfter[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kAfter[j];
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool overlaps(const Shape& a, const Shape& b) {
    // Mixed pairs exist in one order only, so the mirrored cases swap their arguments. A new kind
    // of Shape needs a lambda for each pairing before this compiles.
    return std::visit(Overloaded{
                          [](const Obb& x, const Obb& y) { return overlaps(x, y); },
                          [](const Obb& x, const Sphere& y) { return overlaps(y, x); },
                          [](const Obb& x, const Capsule& y) { return overlaps(y, x); },
                          [](const Sphere& x, const Obb& y) { return overlaps(x, y); },
                          [](const Sphere& x, const Sphere& y) { return overlaps(x, y); },
                          [](const Sphere& x, const Capsule& y) { return overlaps(x, y); },
                          [](const Capsule& x, const Obb& y) { return overlaps(x, y); },
                          [](const Capsule& x, const Sphere& y) { return overlaps(y, x); },
                          [](const Capsule& x, const Capsule& y) { return overlaps(x, y); },
                      },
                      a, b);
}

namespace {

Vec3 absScale(Vec3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
float largest(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

} // namespace

ShapeForm boxForm(const Quat& rotation, Vec3 scale, Vec3 center, Vec3 size) {
    // The extents take the scale's absolute value, while the centre's offset keeps its sign so
    // that mirroring moves it. With scale -2, size 1 and centre 1 along x, the half extent is 1
    // and the offset -2 before rotation. The hl:: prefix is needed because the parameter hides the
    // function.
    const Vec3 half = hl::scale(absScale(scale), size) * 0.5f;
    const BoxAxes axes = boxAxes(rotation);
    return {Obb{{}, rotation, half}, rotation * hl::scale(scale, center), boundsReach(axes, half), axes};
}

ShapeForm sphereForm(const Quat& rotation, Vec3 scale, Vec3 center, float radius) {
    // A sphere stays round under uneven scale by taking the largest factor: scale (1, -3, 2) turns
    // a radius of 0.5 into 1.5. The reach stays empty, since place derives the bounds from the
    // radius.
    return {Sphere{{}, radius * largest(absScale(scale))}, rotation * hl::scale(scale, center), {}, {}};
}

ShapeForm capsuleForm(const Quat& rotation, Vec3 scale, Vec3 center, float radius, float height, int axis) {
    Vec3 s = absScale(scale);
    // Clamped before it indexes the scale, so an axis of 7 is treated as 2.
    axis = std::clamp(axis, 0, 2);
    float along = s[axis];
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = radius * across;
    // The height includes both round ends, so the radius comes off each half: height 2 and radius
    // 0.5 at scale 1 leave 0.5 from the centre to each end point. A height of no more than twice
    // the radius gives 0, which makes the capsule a sphere.
    float half = std::max(0.5f * height * along - r, 0.f);
    Vec3 localAxis = axis == 0 ? Vec3::right() : (axis == 1 ? Vec3::up() : Vec3::forward());
    return {Capsule{{}, {}, r}, rotation * hl::scale(scale, center), rotation * localAxis * half, {}};
}

void place(const ShapeForm& form, Vec3 position, Shape& shape, Aabb& box) {
    const Vec3 c = position + form.offset;
    // The case numbers follow the order of Shape's alternatives: box, sphere, capsule. If that
    // order changed, std::get would throw here.
    switch (form.shape.index()) {
    case 0: {
        const Obb& turned = std::get<Obb>(form.shape);
        shape = Obb{c, turned.rotation, turned.halfExtents};
        // For a box, reach is half the size of its bounds; for a capsule below, it is the vector
        // from the centre to end b.
        box = {c - form.reach, c + form.reach};
        return;
    }
    case 1: {
        const Sphere sphere{c, std::get<Sphere>(form.shape).radius};
        shape = sphere;
        box = bounds(sphere);
        return;
    }
    default: {
        const Capsule capsule{c - form.reach, c + form.reach, std::get<Capsule>(form.shape).radius};
        shape = capsule;
        box = bounds(capsule);
        return;
    }
    }
}

namespace {

// T must be the kind of shape the form holds, or std::get throws. The bounds that place also fills
// in are dropped.
template <class T> T placed(const ShapeForm& form, Vec3 position) {
    Shape shape;
    Aabb box;
    place(form, position, shape, box);
    return std::get<T>(shape);
}

} // namespace

Obb placeBox(const Placement& at, Vec3 center, Vec3 size) {
    return placed<Obb>(boxForm(at.rotation, at.scale, center, size), at.position);
}

Sphere placeSphere(const Placement& at, Vec3 center, float radius) {
    return placed<Sphere>(sphereForm(at.rotation, at.scale, center, radius), at.position);
}

Capsule placeCapsule(const Placement& at, Vec3 center, float radius, float height, int axis) {
    return placed<Capsule>(capsuleForm(at.rotation, at.scale, center, radius, height, axis), at.position);
}

void translate(Shape& shape, Vec3 by) {
    std::visit(
        [&](auto& s) {
            // Of the three shapes only the capsule has a member a, and both of its ends must move
            // together to keep its length and direction. Bounds kept elsewhere for the shape are
            // not updated here.
            if constexpr (requires { s.a; }) {
                s.a += by;
                s.b += by;
            } else {
                s.center += by;
            }
        },
        shape);
}

} // namespace hl
