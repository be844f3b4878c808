/*
 * Checks the built-in and procedural meshes by measuring their triangles, and the way a mesh is
 * shared, numbered and made on demand. A table pairs each shape's data with its expected size, a
 * reference point and whether its surface is closed. One test takes every row through the same
 * measurements: bounding box, unit normals, facing of each triangle, and the pairing of edges that
 * proves there are no gaps. The remaining tests compare mesh identities and count how often a
 * builder runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMeshes.h"

namespace hl {
namespace {

struct Shape {
    std::string name;
    MeshData data;
    Vec3 size;     // expected bounding box
    bool closed;   // watertight surface
    // Facing is judged from this point, so it must lie on the inner side of every face. The flat
    // shapes need one off their surface: for the plane it is 1 below, which makes up the outward
    // side.
    Vec3 interior; // a point inside (closed) or behind the surface (open)
};

std::vector<Shape> shapes() {
    auto prim = [](PrimitiveKind kind) { return Mesh::primitive(kind)->data(); };
    return {
        {"cube", prim(PrimitiveKind::Cube), {1, 1, 1}, true, {}},
        {"sphere", prim(PrimitiveKind::Sphere), {1, 1, 1}, true, {}},
        {"capsule", prim(PrimitiveKind::Capsule), {1, 2, 1}, true, {}},
        {"cylinder", prim(PrimitiveKind::Cylinder), {1, 2, 1}, true, {}},
        {"plane", prim(PrimitiveKind::Plane), {10, 0, 10}, false, {0, -1, 0}},
        {"quad", prim(PrimitiveKind::Quad), {1, 1, 0}, false, {0, 0, 1}},
        {"rounded slab", procedural::roundedBox({3, 0.4f, 2}, 0.15f), {3, 0.4f, 2}, true, {}},
        {"fully rounded box", procedural::roundedBox({1, 1, 1}, 0.5f), {1, 1, 1}, true, {}},
        {"ellipsoid", procedural::ellipsoid({0.4f, 0.6f, 0.3f}), {0.8f, 1.2f, 0.6f}, true, {}},
        {"short capsule", procedural::capsule(0.5f, 0.5f), {1, 1, 1}, true, {}},
        {"cone", procedural::cone(2, 0.5f), {1, 2, 1}, true, {0, 0.5f, 0}},
    };
}

using EdgeKey = std::tuple<long, long, long, long, long, long>;

// Edges are matched by position, rounded to 1/10000, and not by index. Faces that meet at a hard
// edge have separate vertices there with different normals, so their indices would never pair up.
// For example, 0.5 becomes 5000.
EdgeKey edgeKey(Vec3 a, Vec3 b) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(a.x), q(a.y), q(a.z), q(b.x), q(b.y), q(b.z)};
}

// Winding, normals and size checked against the geometry itself, not against the builder's
// own notion of outside: a face pointing inwards is culled and shows a hole.
TEST(Mesh, ShapesAreSizedWoundOutwardAndClosed) {
    for (const auto& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const auto& d = shape.data;
        ASSERT_EQ(d.positions.size(), d.normals.size());
        ASSERT_FALSE(d.indices.empty());
        ASSERT_EQ(d.indices.size() % 3, 0u);

        // Starts inside out, so the first vertex sets both bounds.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (size_t i = 0; i < d.positions.size(); ++i) {
            lo = vmin(lo, d.positions[i]);
            hi = vmax(hi, d.positions[i]);
            EXPECT_NEAR(d.normals[i].length(), 1.f, 1e-4f);
        }
        Vec3 extent = hi - lo;
        EXPECT_NEAR(extent.x, shape.size.x, 1e-4f);
        EXPECT_NEAR(extent.y, shape.size.y, 1e-4f);
        EXPECT_NEAR(extent.z, shape.size.z, 1e-4f);

        // Each directed edge once and its reverse once: closed and consistently wound.
        std::map<EdgeKey, int> directed;
        int inward = 0, badNormals = 0;
        for (size_t t = 0; t < d.indices.size(); t += 3) {
            uint32_t ia = d.indices[t], ib = d.indices[t + 1], ic = d.indices[t + 2];
            ASSERT_LT(std::max({ia, ib, ic}), d.positions.size());
            Vec3 a = d.positions[ia], b = d.positions[ib], c = d.positions[ic];
            Vec3 centroid = (a + b + c) / 3.f;
            // The cross product gives the side the winding faces; it must point away from the
            // interior point. Zero counts as inward too, which also catches triangles with no
            // area.
            if (dot(cross(b - a, c - a), centroid - shape.interior) <= 0) ++inward;
            // Normals may be at right angles to the direction from the interior, within a small
            // tolerance, but must not lean inwards.
            for (uint32_t i : {ia, ib, ic})
                if (dot(d.normals[i], d.positions[i] - shape.interior) < -1e-4f) ++badNormals;
            ++directed[edgeKey(a, b)];
            ++directed[edgeKey(b, c)];
            ++directed[edgeKey(c, a)];
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(badNormals, 0);
        // Open shapes are left out because the edges along their border belong to one triangle
        // only and have no reverse.
        if (shape.closed) {
            int unmatched = 0;
            for (const auto& [key, count] : directed) {
                auto [ax, ay, az, bx, by, bz] = key;
                auto reverse = directed.find({bx, by, bz, ax, ay, az});
                if (count != 1 || reverse == directed.end() || reverse->second != 1) ++unmatched;
            }
            EXPECT_EQ(unmatched, 0);
        }
    }
}

TEST(Mesh, PrimitivesAreSharedAndIdsUnique) {
    // Compares the handles themselves, not the contents: asking twice must give the same mesh.
    // Separately built meshes get different ids even when their data is equal.
    EXPECT_EQ(Mesh::primitive(PrimitiveKind::Sphere), Mesh::primitive(PrimitiveKind::Sphere));
    Mesh a(procedural::box({1, 1, 1})), b(procedural::box({1, 1, 1}));
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(Mesh::primitive(PrimitiveKind::Cube)->id(), Mesh::primitive(PrimitiveKind::Sphere)->id());
}

} // namespace
TEST(Mesh, AMeshMadeOnFirstUseIsMadeOnceAndKeepsItsId) {
    int made = 0;
    const Mesh mesh([&] {
        ++made;
        return procedural::box({1, 2, 3});
    });
    // The id is read before the builder has run, so it cannot depend on the data, and it must be
    // the same afterwards.
    const uint64_t id = mesh.id();
    EXPECT_EQ(made, 0) << "nothing made before it is used";
    EXPECT_FALSE(mesh.ready());
    // The first call to data() runs the builder; the calls after it must reuse the result, which
    // the count of 1 confirms.
    EXPECT_EQ(mesh.data().indices.size(), procedural::box({1, 2, 3}).indices.size());
    EXPECT_EQ(mesh.data().positions.size(), procedural::box({1, 2, 3}).positions.size());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(mesh.ready());
    EXPECT_EQ(mesh.id(), id);
}

} // namespace hl
