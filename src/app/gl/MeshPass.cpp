/*
 * Turns a draw list's meshes into instanced draw calls. draw() picks a level of detail for each
 * mesh, sorts opaque and see-through ones separately, writes their instance data into one buffer
 * in that order, and lets drawRuns() issue one call for each stretch of equal keys. The order
 * vectors and the instance buffer must therefore match index for index, with the see-through
 * instances following the opaque ones. init() has to succeed first, as it builds the program and
 * the round levels that levelOfDetail() chooses from.
 */
#include "app/gl/MeshPass.h"

#include <algorithm>
#include <iterator>

#include "app/gl/GlRenderer.h"
#include "app/gl/Shaders.h"
#include "platform/render/ProceduralMeshes.h"

namespace hl::gl {

namespace {

// Materials read a little richer than their flat colour values under soft light.
constexpr float kSaturation = 1.15f;
constexpr Vec3 kSkyLight{0.55f, 0.58f, 0.65f};
constexpr Vec3 kGroundLight{0.38f, 0.35f, 0.32f};
constexpr Vec3 kSunLight{0.56f, 0.53f, 0.47f};
constexpr int kSweepEveryFrames = 120;

// Attribute locations of the per-instance data (see kMeshVertex).
constexpr GLuint kModelAttribute = 2, kNormalAttribute = 6, kColorAttribute = 9;

Vec3 column(const Mat4& m, int c) {
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

// Negative when the model matrix mirrors, which turns the triangles' winding around.
float determinant3(const Mat4& m) {
    return dot(column(m, 0), cross(column(m, 1), column(m, 2)));
}

} // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::init(std::string* error) {
    if (!program_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
    viewProjection_ = program_.uniform("uViewProjection");
    toLight_ = program_.uniform("uToLight");
    camera_ = program_.uniform("uCamera");
    sky_ = program_.uniform("uSkyLight");
    ground_ = program_.uniform("uGroundLight");
    sun_ = program_.uniform("uSunLight");
    glGenBuffers(1, &instanceBuffer_);

    // Draws of the shared primitives are recognised by these ids; other meshes, even round ones,
    // are drawn as they are.
    sphere_.primitiveId = Mesh::primitive(PrimitiveKind::Sphere)->id();
    capsule_.primitiveId = Mesh::primitive(PrimitiveKind::Capsule)->id();
    capsule_.capsule = true;
    for (int segments : {8, 12, 16, 24, 32}) {
        // Two thirds of the segments, rounded down to an even number and at least 4: 32 segments
        // give 21, so 20 rings, and 8 give 5, so 4.
        int rings = std::max(4, (segments * 2 / 3) & ~1);
        sphere_.levels.emplace_back(
            segments, std::make_shared<Mesh>(procedural::ellipsoid({0.5f, 0.5f, 0.5f}, segments, rings)));
        capsule_.levels.emplace_back(segments,
                                     std::make_shared<Mesh>(procedural::capsule(2.f, 0.5f, segments, rings)));
    }
    return true;
}

// Returns a pointer into the draw list or into the level tables, not a new reference, so it holds
// only as long as those stay unchanged.
const std::shared_ptr<const Mesh>* MeshPass::levelOfDetail(const DrawList& list, const MeshDraw& draw,
                                                           float depth) const {
    const RoundLevels* round = draw.mesh->id() == sphere_.primitiveId    ? &sphere_
                               : draw.mesh->id() == capsule_.primitiveId ? &capsule_
                                                                         : nullptr;
    if (!round) return &draw.mesh;
    // Enough segments that the outline strays less than half a pixel from the true circle.
    const Mat4& m = draw.model;
    // A capsule counts only its x and z scale, since stretching it along y lengthens it without
    // widening its round outline.
    float scale = round->capsule
                      ? std::max(column(m, 0).length(), column(m, 2).length())
                      : std::max({column(m, 0).length(), column(m, 1).length(), column(m, 2).length()});
    float radiusPixels = depth > 1e-3f ? 0.5f * scale * list.projection.at(1, 1) * 0.5f *
                                             static_cast<float>(list.height) / depth
                                       : 1e9f;
    // A chord of an n-sided outline strays r(1 - cos(pi / n)) from a circle of radius r, solved
    // here for n at half a pixel. A radius of 50 pixels gives pi / acos(0.99) = 22.2, so 23, and
    // the loop below takes the 24-segment level. At half a pixel or less the coarsest level will
    // do.
    int needed =
        radiusPixels > 0.5f ? static_cast<int>(std::ceil(kPi / std::acos(1.f - 0.5f / radiusPixels))) : 0;
    for (const auto& [segments, mesh] : round->levels)
        if (segments >= needed) return &mesh;
    // Larger outlines than the finest level can serve still get that level.
    return &round->levels.back().second;
}

MeshPass::Instance MeshPass::instanceOf(const MeshDraw& d) {
    const Mat4& m = d.model;
    Vec3 c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    // Cofactors of the upper 3x3 are the inverse transpose times the determinant; folding in
    // the determinant's sign leaves a positive factor, which the shader's normalize removes.
    float sign = determinant3(m) < 0 ? -1.f : 1.f;
    Vec3 n0 = cross(c1, c2) * sign, n1 = cross(c2, c0) * sign, n2 = cross(c0, c1) * sign;
    Instance inst;
    std::copy(std::begin(m.m), std::end(m.m), inst.model);
    const float normal[9] = {n0.x, n0.y, n0.z, n1.x, n1.y, n1.z, n2.x, n2.y, n2.z};
    std::copy(std::begin(normal), std::end(normal), inst.normal);
    const Color& c = d.color;
    // Pushes each channel away from the colour's own grey value, so greys stay as they are. For
    // (0.6, 0.4, 0.4) the luma is 0.46, and the result is about (0.62, 0.39, 0.39).
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    inst.color[0] = std::clamp(luma + (c.r - luma) * kSaturation, 0.f, 1.f);
    inst.color[1] = std::clamp(luma + (c.g - luma) * kSaturation, 0.f, 1.f);
    inst.color[2] = std::clamp(luma + (c.b - luma) * kSaturation, 0.f, 1.f);
    inst.color[3] = c.a;
    return inst;
}

// Can run several times a frame, as PortraitCache also draws its pictures through it; the counts
// add up in stats. The sorted entries point into `list`, so they are of use only during this call.
void MeshPass::draw(const DrawList& list, const Mat4& viewProjection, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    for (uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshDraw& d = list.meshes[i];
        if (!d.mesh || d.mesh->data().indices.empty() || d.color.a <= 0.f) continue;
        const Mat4& m = d.model;
        // View-space z of the model's origin, the third row of the view matrix times the
        // translation; larger is farther away. One value stands for the whole mesh, however large
        // it is.
        float depth = list.view.at(2, 0) * m.at(0, 3) + list.view.at(2, 1) * m.at(1, 3) +
                      list.view.at(2, 2) * m.at(2, 3) + list.view.at(2, 3);
        const std::shared_ptr<const Mesh>* mesh = levelOfDetail(list, d, depth);
        // The lowest bit holds the mirroring: mesh id 7 gives 14, or 15 when mirrored. The id is
        // that of the chosen level, so spheres of different detail fall into different runs.
        uint64_t key = ((*mesh)->id() << 1) | (determinant3(m) < 0 ? 1u : 0u);
        (d.color.a < 0.999f ? transparent_ : opaque_).push_back({key, depth, i, mesh});
    }
    if (opaque_.empty() && transparent_.empty()) return;

    // Key comes first, so that equal meshes form one run; depth orders only the instances within
    // it.
    std::sort(opaque_.begin(), opaque_.end(), [](const Order& a, const Order& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    // Depth alone decides here, so a mesh is batched only where neighbours in depth share its key.
    // The stable sort keeps list order at equal depth, which stops overlapping surfaces from
    // swapping between frames.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Order& a, const Order& b) { return a.depth > b.depth; });

    // Instances go to the buffer in drawing order, so every run is one contiguous range.
    instances_.clear();
    for (const Order& o : opaque_)
        instances_.push_back(instanceOf(list.meshes[o.index]));
    for (const Order& o : transparent_)
        instances_.push_back(instanceOf(list.meshes[o.index]));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage on each call, so the driver need not wait for earlier draws still reading the
    // old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    Vec3 toLight = (-list.lightDirection).normalized();
    glUniform3f(toLight_, toLight.x, toLight.y, toLight.z);
    glUniform3f(camera_, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    glUniform3f(sky_, kSkyLight.x, kSkyLight.y, kSkyLight.z);
    glUniform3f(ground_, kGroundLight.x, kGroundLight.y, kGroundLight.z);
    glUniform3f(sun_, kSunLight.x, kSunLight.y, kSunLight.z);

    drawRuns(opaque_, 0, stats);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // See-through meshes are still hidden by opaque ones in front, but write no depth that
        // would cut away others blended later.
        glDepthMask(GL_FALSE);
        drawRuns(transparent_, opaque_.size(), stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // The last run may have been a mirrored one, which leaves the winding reversed.
    glFrontFace(GL_CW);
    stats.meshInstances += static_cast<int>(instances_.size());
    // Counts calls that drew something, picture renders included, rather than frames on screen.
    if (++frame_ % kSweepEveryFrames == 0) cache_.sweep();
    stats.cachedMeshes = cache_.size();
}

void MeshPass::drawRuns(const std::vector<Order>& order, size_t firstInstance, RenderStats& stats) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (size_t begin = 0; begin < order.size();) {
        size_t end = begin + 1;
        while (end < order.size() && order[end].key == order[begin].key)
            ++end;
        // An upload inside get() changes the bound vertex array and array buffer, so both are
        // bound after it.
        const GpuMesh& gpu = cache_.get(*order[begin].mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // ES 3.0 has no base-instance draw, so the attribute pointers are moved to the run's first
        // instance instead. With 3 opaque instances, a see-through run starting at 2 begins at (3
        // + 2) * 116 = 580 bytes.
        size_t base = (firstInstance + begin) * sizeof(Instance);
        auto pointer = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offset));
            glVertexAttribDivisor(location, 1);
        };
        // A matrix attribute takes one location per column: 2 to 5 for the model, 6 to 8 for the
        // normals.
        for (GLuint c = 0; c < 4; ++c)
            pointer(kModelAttribute + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
        for (GLuint c = 0; c < 3; ++c)
            pointer(kNormalAttribute + c, 3, offsetof(Instance, normal) + c * 3 * sizeof(float));
        pointer(kColorAttribute, 4, offsetof(Instance, color));
        // Mirrored instances flip the winding of what is outside.
        glFrontFace((order[begin].key & 1u) ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - begin));
        ++stats.drawCalls;
        begin = end;
    }
}

} // namespace hl::gl
