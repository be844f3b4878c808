#pragma once
// Meshes: primitives by kind and small procedural shapes. How they look is the front end's
// affair; a mesh is plain data with an id and a version so a renderer can cache uploads.
#include <cstdint>
#include <functional>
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
    /// A mesh whose data `make` makes on first use: a program that never draws it (a headless
    /// run) never pays for it. For the game thread only.
    explicit Mesh(std::function<MeshData()> make);
    /// Shared mesh of a primitive: unit sized (cube side 1, sphere diameter 1, capsule
    /// height 2 and radius 0.5, cylinder height 2 and radius 0.5, plane 10x10 on xz, quad 1x1 on xy).
    static std::shared_ptr<const Mesh> primitive(PrimitiveKind kind);

    uint64_t id() const { return id_; }
    /// Whether the data is made (always, but for a mesh made on first use before that use).
    bool ready() const { return !make_; }
    const MeshData& data() const {
        if (make_) {
            data_ = make_();
            make_ = nullptr;
        }
        return data_;
    }

  private:
    uint64_t id_;
    mutable MeshData data_;
    mutable std::function<MeshData()> make_;
};

} // namespace hl
