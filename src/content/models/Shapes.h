#pragma once
// The procedural shapes the models wear, one mesh per shape and size for the whole run (every
// object, scene and world that wears it shares it), its data made when it is first needed.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"

namespace hatchline::shapes {

/// A shared shape; `parts::solid` makes its data at once in a world somebody sees (where it is
/// drawn next), never in one nobody sees.
struct Shape {
    std::shared_ptr<const hl::Mesh> mesh;
};

Shape box(hl::Vec3 size);
Shape roundedBox(hl::Vec3 size, float radius, int segments = 4);
Shape ellipsoid(hl::Vec3 radii, int segments = 20, int rings = 12);
Shape capsule(float height, float radius, int segments = 20, int rings = 12);
Shape cylinder(float height, float radius, int segments = 20);
Shape cone(float height, float radius, int segments = 16);
Shape plane(float width, float depth);
Shape quad(float width, float height);

/// A shape made of several (by `make`), shared by every model that asks for `kind` and `key`.
Shape composed(std::string_view kind, int key, std::function<hl::MeshData()> make);
/// A shape of one object's own (a level's road), made when first needed.
Shape own(std::function<hl::MeshData()> make);

} // namespace hatchline::shapes
