#pragma once
// Queries over a set of shapes through its broad phase: contacts, rays, overlap spheres.
// The shapes are indexed like the boxes last given to the broad phase, and `accept(id)`
// says which of them take part (layers, enabled flags).
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/BroadPhase.h"

namespace hl {

struct ShapeHit {
    int id;
    RayHit hit;
};

/// Box pairs whose shapes really overlap, sorted.
inline void findContacts(const BroadPhase& broad, std::span<const Shape> shapes, std::vector<BoxPair>& out) {
    broad.findPairs(out);
    std::erase_if(out, [&](const BoxPair& p) {
        return !overlaps(shapes[static_cast<std::size_t>(p.first)],
                         shapes[static_cast<std::size_t>(p.second)]);
    });
}

/// Nearest hit; on equal distances the lower id.
template <class Accept>
std::optional<ShapeHit> raycastClosest(const BroadPhase& broad, std::span<const Shape> shapes, const Ray& ray,
                                       float maxDistance, Accept&& accept) {
    std::optional<ShapeHit> best;
    broad.forEachOnRay(ray, maxDistance, [&](int id, float enter) {
        float limit = best ? best->hit.distance : maxDistance;
        // A box entered beyond the best hit cannot hold a nearer one.
        if (enter > limit || !accept(id)) return limit;
        auto hit = raycast(ray, shapes[static_cast<std::size_t>(id)], limit);
        if (hit && (!best || hit->distance < best->hit.distance ||
                    (hit->distance == best->hit.distance && id < best->id)))
            best = ShapeHit{id, *hit};
        return best ? best->hit.distance : maxDistance;
    });
    return best;
}

/// Every hit, nearest first (equal distances by id).
template <class Accept>
std::vector<ShapeHit> raycastAll(const BroadPhase& broad, std::span<const Shape> shapes, const Ray& ray,
                                 float maxDistance, Accept&& accept) {
    std::vector<ShapeHit> hits;
    broad.forEachOnRay(ray, maxDistance, [&](int id, float) {
        if (accept(id))
            if (auto hit = raycast(ray, shapes[static_cast<std::size_t>(id)], maxDistance))
                hits.push_back({id, *hit});
        return maxDistance;
    });
    std::sort(hits.begin(), hits.end(), [](const ShapeHit& a, const ShapeHit& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
    });
    return hits;
}

/// Ids of the shapes that meet the sphere, ascending.
template <class Accept>
std::vector<int> overlapSphere(const BroadPhase& broad, std::span<const Shape> shapes, const Sphere& sphere,
                               Accept&& accept) {
    std::vector<int> ids;
    const Shape probe = sphere;
    broad.forEachOverlapping(bounds(sphere), [&](int id) {
        if (accept(id) && overlaps(probe, shapes[static_cast<std::size_t>(id)])) ids.push_back(id);
    });
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// Lets every shape take part.
inline constexpr auto everyShape = [](int) { return true; };

} // namespace hl
