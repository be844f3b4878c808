#pragma once
// How far two overlapping shapes sink into each other, and which way one must move to get
// out: what bodies resting on the ground and a character walking into a wall need.
#include <optional>

#include "platform/physics/Shapes.h"

namespace hl {

/// Moving the first shape by normal * depth separates it from the second.
struct Penetration {
    Vec3 normal; // unit length
    float depth = 0;
};

/// Nothing when the shapes do not overlap (touching is not sinking in). Exact for every pair
/// but box against capsule, whose deep case (the segment inside the box) pushes along the
/// box's axes only.
std::optional<Penetration> penetration(const Shape& moving, const Shape& fixed);
/// The same, with the axes of either shape given where it is a box (nullptr: turned out of its
/// rotation).
std::optional<Penetration> penetration(const Shape& moving, const BoxAxes* movingAxes, const Shape& fixed,
                                       const BoxAxes* fixedAxes);

/// The points of two segments nearest each other.
struct SegmentPoints {
    Vec3 onFirst, onSecond;
};
SegmentPoints closestPointsSegmentSegment(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1);

} // namespace hl
