/*
 * Gives meshes their identity and builds the shared primitives. A mesh takes its id when
 * constructed, whichever constructor is used, while its data is either moved in or left to a
 * function that data() calls later.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/render/ProceduralMeshes.h"

namespace hl {

namespace {
// Ids start at 1 and are handed out atomically, so meshes made on different threads still get
// distinct ones.
std::atomic<uint64_t> nextMeshId{1};

std::shared_ptr<const Mesh> makePrimitive(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Cube:
        return std::make_shared<Mesh>(procedural::box({1, 1, 1}));
    case PrimitiveKind::Sphere:
        return std::make_shared<Mesh>(procedural::ellipsoid({0.5f, 0.5f, 0.5f}, 24, 16));
    case PrimitiveKind::Capsule:
        return std::make_shared<Mesh>(procedural::capsule(2.f, 0.5f, 20, 12));
    case PrimitiveKind::Cylinder:
        return std::make_shared<Mesh>(procedural::cylinder(2.f, 0.5f, 20));
    case PrimitiveKind::Plane:
        return std::make_shared<Mesh>(procedural::plane(10.f, 10.f));
    case PrimitiveKind::Quad:
        return std::make_shared<Mesh>(procedural::quad(1.f, 1.f));
    }
    return nullptr;
}
} // namespace

Mesh::Mesh(MeshData data) : id_(nextMeshId.fetch_add(1, std::memory_order_relaxed)), data_(std::move(data)) {}

// data_ stays empty until data() runs make_, but the id is fixed already.
Mesh::Mesh(std::function<MeshData()> make)
    : id_(nextMeshId.fetch_add(1, std::memory_order_relaxed)), make_(std::move(make)) {}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveKind kind) {
    // Built once per kind and shared, so every renderer caches one upload per primitive.
    static const std::shared_ptr<const Mesh> cache[] = {
        makePrimitive(PrimitiveKind::Cube),    makePrimitive(PrimitiveKind::Sphere),
        makePrimitive(PrimitiveKind::Capsule), makePrimitive(PrimitiveKind::Cylinder),
        makePrimitive(PrimitiveKind::Plane),   makePrimitive(PrimitiveKind::Quad),
    };
    // The enum value is the index, so the rows above must keep the order of PrimitiveKind.
    return cache[static_cast<int>(kind)];
}

} // namespace hl
