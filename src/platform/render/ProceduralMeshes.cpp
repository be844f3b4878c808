/*
 * Generates vertex positions, normals and triangle indices for simple solids and flat shapes.
 * Round shapes describe a profile that lathe turns about the y axis, with cap closing flat ends;
 * boxes are built face by face from a grid. All of them go through one Builder, which takes the
 * winding from the normals, so vertices must be added with correct normals before the triangles
 * that use them.
 */
#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quat.h"

namespace hl::procedural {

namespace {

class Builder {
  public:
    uint32_t vertex(Vec3 position, Vec3 normal) {
        data.positions.push_back(position);
        data.normals.push_back(normal.normalized());
        return static_cast<uint32_t>(data.positions.size() - 1);
    }

    // Winds every triangle clockwise seen from the side its normals point to, so no
    // builder has to get the order right by hand; slivers at poles and apexes are dropped.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = data.positions;
        const auto& n = data.normals;
        // The cross product's length is twice the triangle's area and its sign shows the winding.
        // If it points against the summed vertex normals, swapping two corners turns the triangle
        // round.
        Vec3 face = cross(p[b] - p[a], p[c] - p[a]);
        if (face.sqrLength() < 1e-14f) return;
        if (dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }

    // Corners must go round the outline, in either direction, because the split runs along the
    // diagonal a-c.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    MeshData data;
};

struct ProfilePoint {
    float radius, y;    // distance from the y axis and height
    float normalRadial; // normal in the (radial, y) half-plane
    float normalY;
};

// Surface of revolution about y: one ring of vertices per profile point.
void lathe(Builder& out, const std::vector<ProfilePoint>& profile, int segments) {
    auto first = static_cast<uint32_t>(out.data.positions.size());
    // The first vertex of a ring is repeated at its end, so the last segment closes without
    // wrapping the index. With 20 segments a ring has 21 vertices.
    auto ringSize = static_cast<uint32_t>(segments + 1);
    for (const auto& pt : profile) {
        for (int s = 0; s <= segments; ++s) {
            float theta = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(theta), sn = std::sin(theta);
            out.vertex({pt.radius * c, pt.y, pt.radius * sn},
                       {pt.normalRadial * c, pt.normalY, pt.normalRadial * sn});
        }
    }
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 20 segments, r = 1 and s = 0 give a = 21 (when first is 0) and the quad 21, 22,
            // 43, 42, which joins ring 1 to ring 2.
            uint32_t a = first + r * ringSize + s;
            out.quad(a, a + 1, a + 1 + ringSize, a + ringSize);
        }
}

// Flat disc at height y facing up or down.
void cap(Builder& out, float y, float radius, bool up, int segments) {
    Vec3 normal{0, up ? 1.f : -1.f, 0};
    // The cap has its own rim vertices, since sharing those of the wall would smooth the edge
    // between them.
    uint32_t centre = out.vertex({0, y, 0}, normal);
    for (int s = 0; s <= segments; ++s) {
        float theta = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        out.vertex({radius * std::cos(theta), y, radius * std::sin(theta)}, normal);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        out.triangle(centre, centre + 1 + s, centre + 2 + s);
}

// Grid coordinates along one axis of a rounded box: the flat part plus arc samples.
std::vector<float> roundedAxis(float half, float radius, int segments) {
    std::vector<float> coords;
    if (radius <= 0) return {-half, half};
    // Runs from -half to -half + radius, with the samples spaced as points on a quarter circle.
    // For half 1, radius 0.25 and one segment the full result is -1, -0.75, 0.75, 1.
    for (int k = 0; k <= segments; ++k)
        coords.push_back(-half + radius -
                         radius *
                             std::cos(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
    for (int k = 0; k <= segments; ++k) {
        float c = half - radius +
                  radius * std::sin(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments));
        // When the radius equals half there is no flat part, and both arcs meet at 0; the repeated
        // coordinate is skipped.
        if (c > coords.back() + 1e-6f) coords.push_back(c);
    }
    return coords;
}

} // namespace

MeshData roundedBox(Vec3 size, float radius, int segments) {
    Vec3 half = size * 0.5f;
    // A radius above the smallest half size would turn the inner box inside out. A unit cube asked
    // for radius 2 gets 0.5.
    radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    Vec3 inner = half - Vec3{radius, radius, radius};
    std::vector<float> axes[3] = {roundedAxis(half.x, radius, segments),
                                  roundedAxis(half.y, radius, segments),
                                  roundedAxis(half.z, radius, segments)};
    Builder out;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto first = static_cast<uint32_t>(out.data.positions.size());
            auto rowSize = static_cast<uint32_t>(axes[v].size());
            for (float cu : axes[u])
                for (float cv : axes[v]) {
                    float p[3];
                    p[axis] = sign * half[axis];
                    p[u] = cu;
                    p[v] = cv;
                    // Pull the point onto the rounded surface around the inner box.
                    Vec3 point{p[0], p[1], p[2]};
                    Vec3 core = vmin(vmax(point, -inner), inner);
                    Vec3 normal = point - core;
                    // With radius 0 the inner box is the whole box, so the point is its own core
                    // and gives no direction. The face's normal is used instead, and as each face
                    // has its own vertices the edges stay sharp.
                    if (normal.sqrLength() < 1e-12f) {
                        float n[3] = {0, 0, 0};
                        n[axis] = sign;
                        normal = {n[0], n[1], n[2]};
                    }
                    normal = normal.normalized();
                    out.vertex(radius > 0 ? core + normal * radius : point, normal);
                }
            for (uint32_t i = 0; i + 1 < axes[u].size(); ++i)
                for (uint32_t j = 0; j + 1 < rowSize; ++j) {
                    uint32_t a = first + i * rowSize + j;
                    out.quad(a, a + 1, a + 1 + rowSize, a + rowSize);
                }
        }
    // data is a member, so a plain return would copy the vectors.
    return std::move(out.data);
}

MeshData box(Vec3 size) {
    return roundedBox(size, 0.f);
}

// The radii must not be zero, because the normals are divided by them. At both poles a whole ring
// falls together, and Builder drops the triangles that have no area there.
MeshData ellipsoid(Vec3 radii, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        float phi = -0.5f * kPi + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({std::cos(phi), std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Builder out;
    lathe(out, profile, segments);
    // Stretch the unit sphere; normals of a stretched surface scale by the inverse radii.
    for (size_t i = 0; i < out.data.positions.size(); ++i) {
        Vec3 n = out.data.normals[i];
        out.data.positions[i] = scale(out.data.positions[i], radii);
        out.data.normals[i] = Vec3{n.x / radii.x, n.y / radii.y, n.z / radii.z}.normalized();
    }
    return std::move(out.data);
}

MeshData capsule(float height, float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    int halfRings = std::max(rings / 2, 1);
    // Half the length of the straight wall: height 2 and radius 0.5 give 0.5, so the ends reach y
    // = -1 and 1. A height below twice the radius gives 0 and leaves a sphere.
    float straight = std::max(height - 2.f * radius, 0.f) * 0.5f;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= halfRings; ++r) {
        float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(halfRings);
        profile.push_back(
            {radius * std::cos(phi), -straight + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The equator is added a second time at the upper height; the lathe joins it to the last ring
    // of the lower half, and that band is the straight wall.
    for (int r = 0; r <= halfRings; ++r) {
        float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(halfRings);
        profile.push_back(
            {radius * std::cos(phi), straight + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Builder out;
    lathe(out, profile, segments);
    return std::move(out.data);
}

MeshData cylinder(float height, float radius, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    Builder out;
    lathe(out, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    cap(out, h, radius, true, segments);
    cap(out, -h, radius, false, segments);
    return std::move(out.data);
}

MeshData cone(float height, float radius, int segments) {
    segments = std::max(segments, 3);
    float slant = std::sqrt(height * height + radius * radius);
    // The side runs along (-radius, height), so (height, radius) is perpendicular to it. Height 4
    // and radius 3 give a slant of 5 and the normal (0.8, 0.6).
    float nr = height / slant, ny = radius / slant;
    Builder out;
    // The base lies at y = 0 and the apex at height, unlike the cylinder, which is centred on the
    // origin.
    lathe(out, {{radius, 0, nr, ny}, {0, height, nr, ny}}, segments);
    cap(out, 0, radius, false, segments);
    return std::move(out.data);
}

MeshData plane(float width, float depth) {
    Builder out;
    float x = width * 0.5f, z = depth * 0.5f;
    Vec3 up = Vec3::up();
    // The vertex calls may run in any order, so the stored order of corners is not fixed, but each
    // index still reaches its own place in quad.
    out.quad(out.vertex({-x, 0, -z}, up), out.vertex({x, 0, -z}, up), out.vertex({x, 0, z}, up),
             out.vertex({-x, 0, z}, up));
    return std::move(out.data);
}

MeshData quad(float width, float height) {
    Builder out;
    float x = width * 0.5f, y = height * 0.5f;
    // The normal makes this one-sided: it is wound to be seen from the back direction.
    Vec3 back = Vec3::back();
    out.quad(out.vertex({-x, -y, 0}, back), out.vertex({x, -y, 0}, back), out.vertex({x, y, 0}, back),
             out.vertex({-x, y, 0}, back));
    return std::move(out.data);
}

} // namespace hl::procedural
