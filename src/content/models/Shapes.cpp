/*
 * Hands out procedural shapes from a cache keyed by the builder and its exact arguments, so equal
 * requests get the same mesh. Each function packs its arguments into a key and passes a lambda
 * that can build the data later. Shapes made of several parts go through the cache in `parts`
 * instead, under a name and number, and `own` uses no cache at all.
 */
#include "content/models/Shapes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "content/models/Parts.h"
#include "platform/render/ProceduralMeshes.h"

namespace hatchline::shapes {
namespace {

namespace pm = hl::procedural;

enum class Kind : uint8_t { Box, RoundedBox, Ellipsoid, Capsule, Cylinder, Cone, Plane, Quad };

// A shape's builder and its arguments, floats by their bits.
struct Key {
    Kind kind;
    // Arguments a shape doesn't use stay zero, so they never tell two keys of one kind apart.
    std::array<uint32_t, 4> numbers{};
    std::array<int, 2> counts{};
    // The browser's library has no defaulted three-way comparison for arrays.
    bool operator<(const Key& o) const {
        // The kind is compared first, so a cylinder and a cone with equal numbers remain separate
        // entries. A new argument to a shape must enter the key, or different shapes would share
        // one mesh.
        return std::tie(kind, numbers, counts) < std::tie(o.kind, o.numbers, o.counts);
    }
};

Key key(Kind kind, std::array<float, 4> numbers, std::array<int, 2> counts = {}) {
    Key k{kind, {}, counts};
    // Comparing bits gives a strict order for every float, NaN included, which the map needs. Only
    // exactly equal values match: 0 and -0 make two entries.
    for (size_t i = 0; i < numbers.size(); ++i)
        std::memcpy(&k.numbers[i], &numbers[i], sizeof(uint32_t));
    return k;
}

Shape shared(const Key& k, std::function<hl::MeshData()> make) {
    static std::map<Key, std::shared_ptr<const hl::Mesh>> meshes;
    auto& mesh = meshes[k];
    if (!mesh) mesh = std::make_shared<const hl::Mesh>(std::move(make));
    return {mesh};
}

} // namespace

Shape box(hl::Vec3 size) {
    // The lambdas capture by value because they may run long after this call has returned.
    return shared(key(Kind::Box, {size.x, size.y, size.z}), [=] { return pm::box(size); });
}
Shape roundedBox(hl::Vec3 size, float radius, int segments) {
    return shared(key(Kind::RoundedBox, {size.x, size.y, size.z, radius}, {segments}),
                  [=] { return pm::roundedBox(size, radius, segments); });
}
Shape ellipsoid(hl::Vec3 radii, int segments, int rings) {
    return shared(key(Kind::Ellipsoid, {radii.x, radii.y, radii.z}, {segments, rings}),
                  [=] { return pm::ellipsoid(radii, segments, rings); });
}
Shape capsule(float height, float radius, int segments, int rings) {
    return shared(key(Kind::Capsule, {height, radius}, {segments, rings}),
                  [=] { return pm::capsule(height, radius, segments, rings); });
}
Shape cylinder(float height, float radius, int segments) {
    return shared(key(Kind::Cylinder, {height, radius}, {segments}),
                  [=] { return pm::cylinder(height, radius, segments); });
}
Shape cone(float height, float radius, int segments) {
    return shared(key(Kind::Cone, {height, radius}, {segments}),
                  [=] { return pm::cone(height, radius, segments); });
}
Shape plane(float width, float depth) {
    return shared(key(Kind::Plane, {width, depth}), [=] { return pm::plane(width, depth); });
}
Shape quad(float width, float height) {
    return shared(key(Kind::Quad, {width, height}), [=] { return pm::quad(width, height); });
}

Shape composed(std::string_view kind, int key, std::function<hl::MeshData()> make) {
    // The caller's `kind` and `key` are the whole identity here; what `make` builds is not
    // compared.
    return {parts::sharedMesh(kind, key, std::move(make))};
}
Shape own(std::function<hl::MeshData()> make) {
    // Each call gives a new mesh, freed with its last wearer.
    return {std::make_shared<const hl::Mesh>(std::move(make))};
}

} // namespace hatchline::shapes
