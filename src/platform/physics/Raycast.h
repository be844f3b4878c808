#pragma once
// Rays against single shapes.
#include <optional>

#include "platform/physics/Shapes.h"

namespace hl {

/// The direction need not be unit length; distances are measured in world units.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

struct RayHit {
    float distance = 0;
    Vec3 point;
    /// Outward surface normal; for a ray that starts inside, the reverse of its direction.
    Vec3 normal;
};

/// First hit within `maxDistance` (inclusive). A ray that starts inside a shape hits it at
/// distance 0 at its origin. A ray without direction hits nothing.
std::optional<RayHit> raycast(const Ray& ray, const Shape& shape, float maxDistance);
std::optional<RayHit> raycast(const Ray& ray, const Sphere& sphere, float maxDistance);
std::optional<RayHit> raycast(const Ray& ray, const Obb& box, float maxDistance);
std::optional<RayHit> raycast(const Ray& ray, const Capsule& capsule, float maxDistance);

/// Distance at which the ray enters the box (0 from inside), within `maxDistance`.
std::optional<float> raycast(const Ray& ray, const Aabb& box, float maxDistance);

/// A ray prepared for many box tests: unit direction and its per-axis reciprocal.
struct RaySlabs {
    explicit RaySlabs(const Ray& ray);
    /// Entry distance into `box`, when the ray reaches it within `maxDistance`.
    std::optional<float> enter(const Aabb& box, float maxDistance) const;

    Vec3 origin;
    Vec3 direction;
    Vec3 inverse;
    bool valid = false;
};

} // namespace hl
