#pragma once
// Collision shapes as world-space values, their bounds, and the overlap test of every pair.
#include <array>
#include <limits>
#include <variant>

#include "platform/math/Quat.h"

namespace hl {

/// Axis-aligned box. Faces count as inside.
struct Aabb {
    Vec3 min, max;

    /// A box that holds nothing and overlaps nothing.
    static constexpr Aabb empty() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {{inf, inf, inf}, {-inf, -inf, -inf}};
    }
    /// Also true for a box with a NaN corner, so that one bad transform cannot break a sort.
    constexpr bool isEmpty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    constexpr Vec3 center() const { return (min + max) * 0.5f; }
    constexpr Vec3 halfExtents() const { return (max - min) * 0.5f; }
};

constexpr bool overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
constexpr Aabb merged(const Aabb& a, const Aabb& b) {
    return {vmin(a.min, b.min), vmax(a.max, b.max)};
}

/// A box's axes: its rotation's right, up and forward. Kept beside a box that is tested often,
/// so each test need not turn them out of the rotation again.
using BoxAxes = std::array<Vec3, 3>;
BoxAxes boxAxes(const Quat& rotation);

/// Oriented box: its local axes are the rotation's right, up and forward.
struct Obb {
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct Sphere {
    Vec3 center;
    float radius = 0.5f;
};

/// The points within `radius` of the segment a-b.
struct Capsule {
    Vec3 a, b;
    float radius = 0.5f;
};

using Shape = std::variant<Obb, Sphere, Capsule>;

Aabb bounds(const Obb& box);
Aabb bounds(const Obb& box, const BoxAxes& axes);
Aabb bounds(const Sphere& sphere);
Aabb bounds(const Capsule& capsule);
Aabb bounds(const Shape& shape);
/// Moves the shape by `by` without turning it.
void translate(Shape& shape, Vec3 by);

/// Touching counts as overlapping.
bool overlaps(const Shape& a, const Shape& b);
bool overlaps(const Sphere& a, const Sphere& b);
bool overlaps(const Sphere& a, const Capsule& b);
bool overlaps(const Sphere& a, const Obb& b);
bool overlaps(const Capsule& a, const Capsule& b);
bool overlaps(const Capsule& a, const Obb& b);
bool overlaps(const Obb& a, const Obb& b);
/// The same, with each box's axes (boxAxes of its rotation) given.
bool overlaps(const Obb& a, const BoxAxes& axesA, const Obb& b, const BoxAxes& axesB);

Vec3 closestPointOnSegment(Vec3 a, Vec3 b, Vec3 point);
/// The point of the box (surface or inside) nearest to `point`.
Vec3 closestPointOnBox(const Obb& box, Vec3 point);
float sqrDistanceSegmentSegment(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1);
float sqrDistanceSegmentBox(Vec3 a, Vec3 b, const Obb& box);

/// Where a collider's object is: world position, rotation and (lossy) scale.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

/// A placed shape apart from its object's position. Placing it at a position does the same
/// arithmetic as placing the shape anew, so a move that neither turns nor scales the object
/// costs a few additions.
struct ShapeForm {
    Shape shape;  // turned and scaled; its centre (a capsule's ends) is set by place()
    Vec3 offset;  // from the object's position to the shape's centre
    Vec3 reach;   // a box: half the size of its bounds; a capsule: from its centre to either end
    BoxAxes axes; // a box: boxAxes of its rotation
};
ShapeForm boxForm(const Quat& rotation, Vec3 scale, Vec3 center, Vec3 size);
ShapeForm sphereForm(const Quat& rotation, Vec3 scale, Vec3 center, float radius);
ShapeForm capsuleForm(const Quat& rotation, Vec3 scale, Vec3 center, float radius, float height, int axis);
/// The shape of `form` on an object at `position`, and its bounds.
void place(const ShapeForm& form, Vec3 position, Shape& shape, Aabb& box);

/// A box collider of `size` centred at `center` in its object's space.
Obb placeBox(const Placement& at, Vec3 center, Vec3 size);
/// Scale grows the radius by the largest of the three.
Sphere placeSphere(const Placement& at, Vec3 center, float radius);
/// `height` end to end, caps included, along local axis 0 (x), 1 (y) or 2 (z). Scale along
/// the axis stretches the height; the largest of the other two grows the radius.
Capsule placeCapsule(const Placement& at, Vec3 center, float radius, float height, int axis = 1);

} // namespace hl
