#pragma once
// Builders for the small shapes the game's models are made of. Every builder returns
// triangles wound clockwise seen from outside, with smooth or flat normals as the shape
// needs; sizes are in local units and shapes are centred on the origin unless stated.
#include "platform/render/Mesh.h"

namespace hl {

namespace procedural {

/// Axis-aligned box of the given full size, flat normals.
MeshData box(Vec3 size);
/// Box whose edges and corners are rounded with `radius` (clamped to half the smallest side);
/// the platforms' slabs. `segments` arcs per rounded edge.
MeshData roundedBox(Vec3 size, float radius, int segments = 4);
/// Ellipsoid with the given radii (a sphere when all three are equal).
MeshData ellipsoid(Vec3 radii, int segments = 20, int rings = 12);
/// Capsule along y: total height and radius (height below 2 * radius gives a sphere).
MeshData capsule(float height, float radius, int segments = 20, int rings = 12);
/// Cylinder along y with flat caps.
MeshData cylinder(float height, float radius, int segments = 20);
/// Cone along y, base centred at y = 0, apex at y = height (spikes, crowns, tree tops).
MeshData cone(float height, float radius, int segments = 16);
/// Flat rectangle on xz facing +y.
MeshData plane(float width, float depth);
/// Flat rectangle on xy facing -z (towards a camera looking along +z).
MeshData quad(float width, float height);

} // namespace procedural

} // namespace hl
