// Ray and sphere queries, and pointer presses on colliders.
#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/ShapeQueries.h"

namespace hl {

// Answers ray and sphere queries against the registered colliders and turns a mouse press into
// onMouseDown calls. Each query first brings the shapes up to date, then searches them, and maps
// the slot ids it finds to collider handles through proxies_. A slot takes part when it holds a
// collider whose layer bit is set in the mask; layers wrap at 32, so layer 33 tests bit 1. A press
// casts a ray from the camera's near point to its far point and notifies the object of the
// collider hit.
std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           uint32_t layerMask) {
    syncForQuery();
    auto accept = [&](int id) {
        const Proxy& p = proxies_[static_cast<std::size_t>(id)];
        return p.collider && (layerMask & (1u << (p.collider->object().layer() & 31))) != 0;
    };
    auto hit = raycastClosest(broad_, shapes_, Ray{origin, direction}, maxDistance, accept);
    if (!hit) return std::nullopt;
    return RaycastHit{Handle<Collider>(proxies_[static_cast<std::size_t>(hit->id)].collider), hit->hit.point,
                      hit->hit.normal, hit->hit.distance};
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) {
    syncForQuery();
    auto accept = [&](int id) {
        const Proxy& p = proxies_[static_cast<std::size_t>(id)];
        return p.collider && (layerMask & (1u << (p.collider->object().layer() & 31))) != 0;
    };
    std::vector<RaycastHit> out;
    // The hl:: prefix is needed: inside this member the bare name would find Physics::raycastAll.
    // The hits arrive sorted by distance and keep that order here.
    for (const ShapeHit& h : hl::raycastAll(broad_, shapes_, Ray{origin, direction}, maxDistance, accept))
        out.push_back({Handle<Collider>(proxies_[static_cast<std::size_t>(h.id)].collider), h.hit.point,
                       h.hit.normal, h.hit.distance});
    return out;
}

std::vector<Handle<Collider>> Physics::overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    refreshForQuery(layerMask);
    auto accept = [&](int id) {
        const Proxy& p = proxies_[static_cast<std::size_t>(id)];
        return p.collider && (layerMask & (1u << (p.collider->object().layer() & 31))) != 0;
    };
    const Sphere sphere{center, radius};
    std::vector<int> ids;
    // Queries between small changes (shells bursting one after another) test the few boxes
    // refreshed since the broad phase's last update one by one and the rest through it, rather
    // than re-sorting it for each; the set found is the same.
    // New slots that the refresh passed over (on layers the query does not see) have no box yet.
    std::size_t pending = movedSlots_.size();
    for (std::size_t id = broad_.size(); id < boxes_.size(); ++id)
        pending += proxies_[id].stale ? 0 : 1;
    const bool current = pending == 0 && broad_.size() == boxes_.size();
    // Up to 64 pending slots, or half of the boxes if that is more, are tested singly: with 100
    // boxes the limit is 64, with 1000 it is 500. Beyond that, updating the broad phase is the
    // chosen path.
    if (current || pending > std::max<std::size_t>(64, boxes_.size() / 2)) {
        updateBroadPhase();
        ids = hl::overlapSphere(broad_, shapes_, sphere, accept);
    } else {
        const Shape probe = sphere;
        const Aabb box = bounds(sphere);
        // Marks per slot: 0 is left to the broad phase, 1 has moved since its last update, 2 has
        // been tested in this query.
        pendingSlot_.assign(boxes_.size(), 0);
        auto test = [&](int id) {
            if (accept(id) && overlaps(probe, shapes_[static_cast<std::size_t>(id)])) ids.push_back(id);
        };
        // Marking before testing keeps an id from being added twice when a slot is listed twice as
        // moved, or is both moved and new.
        auto testPending = [&](int id) {
            char& seen = pendingSlot_[static_cast<std::size_t>(id)];
            if (seen == 2) return;
            seen = 2;
            if (overlaps(boxes_[static_cast<std::size_t>(id)], box)) test(id);
        };
        for (int id : movedSlots_)
            pendingSlot_[static_cast<std::size_t>(id)] = 1;
        // The broad phase still holds the old boxes of moved slots, so those are skipped here and
        // tested against their current boxes below.
        broad_.forEachOverlapping(box, [&](int id) {
            if (pendingSlot_[static_cast<std::size_t>(id)] == 0) test(id);
        });
        for (int id : movedSlots_)
            testPending(id);
        for (std::size_t id = broad_.size(); id < boxes_.size(); ++id)
            testPending(static_cast<int>(id));
    }
    // Slots are reused, so registration order is the serial's.
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        return proxies_[static_cast<std::size_t>(a)].serial < proxies_[static_cast<std::size_t>(b)].serial;
    });
    std::vector<Handle<Collider>> out;
    out.reserve(ids.size());
    for (int id : ids)
        out.emplace_back(proxies_[static_cast<std::size_t>(id)].collider);
    return out;
}

void Physics::press() {
    Input& input = world_->input();
    if (!input.getMouseButtonDown(0)) return;
    Camera* camera = Camera::mainOf(*world_);
    if (!camera) return;
    // The span serves as direction and, by its length, as reach, so nothing beyond the far point
    // is hit.
    auto [nearPoint, farPoint] = camera->screenPointToNearFar(input.mousePosition());
    Vec3 span = farPoint - nearPoint;
    auto hit = raycast(nearPoint, span, span.length());
    if (!hit) return;
    Collider* collider = hit->collider.in(*world_);
    if (!collider) return;
    // Handles are collected before any callback runs, because onMouseDown may add or destroy
    // components. Each is resolved again just before its call, so one destroyed by an earlier
    // receiver is passed over.
    std::vector<Handle<Component>> receivers;
    for (auto& comp : collider->object().components())
        receivers.emplace_back(comp.get());
    for (auto& h : receivers)
        if (Component* c = h.in(*world_); c && c->isActiveAndEnabled()) c->onMouseDown();
}

} // namespace hl
