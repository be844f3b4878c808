/*
 * Intersects a ray with a sphere, an oriented box, a capsule or an axis-aligned box. The shape
 * tests normalise the direction first, so the parameter along the ray is a distance in world
 * units, and they deal with an origin inside the shape before or apart from the entry from
 * outside. The capsule test reuses the sphere's entry formula for its two ends. RaySlabs does the
 * normalising and the divisions once, so that one ray can be tested against many axis-aligned
 * boxes.
 */
#include "platform/physics/Raycast.h"

#include <cmath>

namespace hl {

namespace {

// Unit direction, or nothing for a ray that points nowhere.
std::optional<Vec3> unitDirection(const Ray& ray) {
    Vec3 d = ray.direction.normalized();
    if (d.sqrLength() == 0) return std::nullopt;
    return d;
}

RayHit insideHit(Vec3 origin, Vec3 direction) {
    return {0, origin, -direction};
}

// Nearest hit of a ray from outside the sphere, direction unit length.
std::optional<float> sphereEntry(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    Vec3 m = origin - center;
    float b = dot(m, direction);
    float c = m.sqrLength() - radius * radius;
    // Outside and heading away: both roots lie behind the origin.
    if (c > 0 && b > 0) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    return t < 0 ? 0.f : t;
}

} // namespace

std::optional<RayHit> raycast(const Ray& ray, const Sphere& sphere, float maxDistance) {
    auto d = unitDirection(ray);
    if (!d) return std::nullopt;
    if ((ray.origin - sphere.center).sqrLength() <= sphere.radius * sphere.radius)
        return insideHit(ray.origin, *d);
    auto t = sphereEntry(ray.origin, *d, sphere.center, sphere.radius);
    if (!t || *t > maxDistance) return std::nullopt;
    Vec3 point = ray.origin + *d * *t;
    return RayHit{*t, point, (point - sphere.center).normalized()};
}

std::optional<RayHit> raycast(const Ray& ray, const Obb& box, float maxDistance) {
    auto d = unitDirection(ray);
    if (!d) return std::nullopt;
    // Turning the ray into the box's frame makes the faces axis-aligned. A rotation keeps lengths,
    // so distances found there hold in the world too.
    Quat toLocal = box.rotation.inverse();
    Vec3 o = toLocal * (ray.origin - box.center), dir = toLocal * *d, h = box.halfExtents;
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // slabs. With half extent 1, starting at local x = -3 and heading along +x, the x slab gives 2
    // and 4, so enter becomes 2 and the local normal is -x.
    float enter = 0, leave = maxDistance;
    int enterAxis = -1;
    for (int k = 0; k < 3; ++k) {
        // Nearly parallel to this pair of faces: dividing would blow up, so the origin must
        // already lie between them.
        if (std::fabs(dir[k]) < 1e-9f) {
            if (o[k] < -h[k] || o[k] > h[k]) return std::nullopt;
            continue;
        }
        float t0 = (-h[k] - o[k]) / dir[k], t1 = (h[k] - o[k]) / dir[k];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterAxis = k;
        if (t1 < leave) leave = t1;
        if (enter > leave) return std::nullopt;
    }
    // No slab was entered at a positive distance, so the origin is inside the box or on its
    // surface.
    if (enterAxis < 0) return insideHit(ray.origin, *d);
    Vec3 local;
    if (enterAxis == 0) local.x = dir.x > 0 ? -1.f : 1.f;
    if (enterAxis == 1) local.y = dir.y > 0 ? -1.f : 1.f;
    if (enterAxis == 2) local.z = dir.z > 0 ? -1.f : 1.f;
    return RayHit{enter, ray.origin + *d * enter, box.rotation * local};
}

std::optional<RayHit> raycast(const Ray& ray, const Capsule& capsule, float maxDistance) {
    auto d = unitDirection(ray);
    if (!d) return std::nullopt;
    const float r = capsule.radius;
    if ((closestPointOnSegment(capsule.a, capsule.b, ray.origin) - ray.origin).sqrLength() <= r * r)
        return insideHit(ray.origin, *d);

    // From outside, the first contact is with the side or with one of the end spheres.
    float best = maxDistance;
    // Kept apart from best, since a hit at exactly maxDistance leaves best unchanged.
    bool found = false;
    Vec3 axis = capsule.b - capsule.a;
    float axisLength = axis.length();
    if (axisLength > 0) {
        Vec3 u = axis / axisLength, m = ray.origin - capsule.a;
        // Removing the parts along the axis reduces the side to a circle of radius r in the plane
        // across it. The quadratic's a is not 1 here, because dPerp is shorter than the ray's unit
        // direction unless the two are perpendicular.
        Vec3 dPerp = *d - u * dot(*d, u), mPerp = m - u * dot(m, u);
        float a = dPerp.sqrLength(), b = dot(mPerp, dPerp), c = mPerp.sqrLength() - r * r;
        float disc = b * b - a * c;
        // A ray parallel to the axis has a near 0 and can meet the capsule from outside only at an
        // end sphere.
        if (a > 1e-12f && disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            // The quadratic describes an endless cylinder; a contact counts only when it lies
            // between the two ends.
            float along = dot(m + *d * t, u);
            if (t >= 0 && t <= best && along >= 0 && along <= axisLength) best = t, found = true;
        }
    }
    for (Vec3 end : {capsule.a, capsule.b}) {
        auto t = sphereEntry(ray.origin, *d, end, r);
        if (t && *t <= best) best = *t, found = true;
    }
    if (!found) return std::nullopt;
    Vec3 point = ray.origin + *d * best;
    return RayHit{best, point, (point - closestPointOnSegment(capsule.a, capsule.b, point)).normalized()};
}

std::optional<RayHit> raycast(const Ray& ray, const Shape& shape, float maxDistance) {
    // Inside the lambda s has its concrete type, so the call picks that shape's own overload and
    // does not come back here.
    return std::visit([&](const auto& s) { return raycast(ray, s, maxDistance); }, shape);
}

RaySlabs::RaySlabs(const Ray& ray) : origin(ray.origin) {
    auto d = unitDirection(ray);
    if (!d) return;
    direction = *d;
    // Infinite reciprocals for axis-parallel rays; enter() treats those axes apart.
    inverse = {1.f / direction.x, 1.f / direction.y, 1.f / direction.z};
    valid = true;
}

std::optional<float> RaySlabs::enter(const Aabb& box, float maxDistance) const {
    if (!valid || box.isEmpty()) return std::nullopt;
    float enter = 0, leave = maxDistance;
    for (int k = 0; k < 3; ++k) {
        float o = origin[k], lo = box.min[k], hi = box.max[k];
        // With an infinite reciprocal, an origin exactly on a face would give 0 times infinity,
        // which is NaN, and would upset the comparisons below.
        if (direction[k] == 0) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float inv = inverse[k];
        float t0 = (lo - o) * inv, t1 = (hi - o) * inv;
        if (t0 > t1) std::swap(t0, t1);
        enter = t0 > enter ? t0 : enter;
        leave = t1 < leave ? t1 : leave;
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

std::optional<float> raycast(const Ray& ray, const Aabb& box, float maxDistance) {
    return RaySlabs(ray).enter(box, maxDistance);
}

} // namespace hl
