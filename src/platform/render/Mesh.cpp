#include "platform/render/Mesh.h"

#include <atomic>

namespace hl {

namespace {
std::atomic<uint64_t> nextMeshId{1};
} // namespace

Mesh::Mesh(MeshData data) : id_(nextMeshId.fetch_add(1, std::memory_order_relaxed)), data_(std::move(data)) {}

} // namespace hl
