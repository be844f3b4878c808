#pragma once
// GPU copies of meshes keyed by Mesh::id. An entry lives while its mesh does: sweeping drops
// the uploads of meshes nobody holds any more.
#include <memory>
#include <unordered_map>

#include "app/gl/Gl.h"
#include "platform/render/Mesh.h"

namespace hl::gl {

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The upload of `mesh`, made on first use; its vertex array reads positions from
    /// attribute 0 and normals from attribute 1.
    const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees uploads whose mesh has been destroyed.
    void sweep();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    static void release(GpuMesh& gpu);
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace hl::gl
