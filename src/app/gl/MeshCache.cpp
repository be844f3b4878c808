/*
 * Uploads each mesh to the GPU once and hands back the same buffers on later requests. get() looks
 * the mesh up by id and on a miss interleaves its data and records the layout in a vertex array;
 * sweep() later drops entries whose weak pointer has expired, so the cache itself keeps no mesh
 * alive. Uploads and deletions, the destructor's included, need the GL context current.
 */
#include "app/gl/MeshCache.h"

#include <vector>

namespace hl::gl {

MeshCache::~MeshCache() {
    for (auto& [id, entry] : entries_)
        release(entry.gpu);
}

void MeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    gpu = {};
}

const GpuMesh& MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = entries_.find(mesh->id());
    if (found != entries_.end()) return found->second.gpu;

    const MeshData& data = mesh->data();
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        Vec3 p = data.positions[i];
        // A mesh with fewer normals than positions gets straight up for the rest, so the stride
        // stays at six floats.
        Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3::up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so it must be made while gpu.vao is bound and left
    // alone until that is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Map nodes do not move on a rehash, so the reference holds until sweep() erases the entry.
    return entries_.emplace(mesh->id(), Entry{mesh, gpu}).first->second.gpu;
}

void MeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace hl::gl
