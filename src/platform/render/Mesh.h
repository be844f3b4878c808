#pragma once
// Meshes: primitives by kind and small procedural shapes. How they look is the front end's
// affair; a mesh is plain data with an id and a version so a renderer can cache uploads.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec.h"

namespace hl {

enum class PrimitiveKind { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices; // triangles, clockwise seen from outside (left-handed)
};

class Mesh {
  public:
    explicit Mesh(MeshData data);
    /// Shared mesh of a primitive: unit sized (cube side 1, sphere diameter 1, capsule
    /// height 2 and radius 0.5, cylinder height 2 and radius 0.5, plane 10x10 on xz, quad 1x1 on xy).
    static std::shared_ptr<const Mesh> primitive(PrimitiveKind kind);

    uint64_t id() const { return id_; }
    const MeshData& data() const { return data_; }

  private:
    uint64_t id_;
    MeshData data_;
};

} // namespace hl
