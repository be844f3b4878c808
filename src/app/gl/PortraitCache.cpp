#include "app/gl/PortraitCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/gl/GlRenderer.h"
#include "app/gl/MeshPass.h"

namespace hl::gl {

namespace {

constexpr float kFieldOfView = 24.f; // narrow: little distortion, yet a hint of depth
constexpr float kMargin = 0.03f;     // of the texture's half side: mipmaps blur no edge into the model
constexpr int kSweepEvery = 120;

Vec3 axis(Quat r, Vec3 v) {
    return r * v;
}

// Where the model's vertices land in normalised device coordinates.
struct Extent {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool any() const { return minX <= maxX; }
};

Extent extentOf(const std::vector<MeshDraw>& meshes, const Mat4& viewProjection) {
    Extent e;
    for (const MeshDraw& d : meshes) {
        if (!d.mesh) continue;
        for (const Vec3& p : d.mesh->data().positions) {
            Vec3 w = d.model.transformPoint(p);
            Vec4 c = viewProjection * Vec4{w.x, w.y, w.z, 1};
            if (c.w <= 1e-5f) continue;
            e.minX = std::min(e.minX, c.x / c.w), e.maxX = std::max(e.maxX, c.x / c.w);
            e.minY = std::min(e.minY, c.y / c.w), e.maxY = std::max(e.maxY, c.y / c.w);
        }
    }
    return e;
}

// The view of the model from Portrait::kViewFrom, lit from the viewer's upper left, its
// projection stretched so that the model fills the texture without touching its edges;
// `box` gets where it lies in texture coordinates.
bool frame(const Portrait& portrait, DrawList& shot, PortraitCache::Picture& box) {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshDraw& d : portrait.meshes()) {
        if (!d.mesh) continue;
        for (const Vec3& p : d.mesh->data().positions) {
            Vec3 w = d.model.transformPoint(p);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    if (lo.x > hi.x) return false;
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max((hi - lo).length() * 0.5f, 1e-3f);
    const float distance = radius / std::sin(0.5f * kFieldOfView * kDeg2Rad) * 1.05f;
    const Vec3 from = Portrait::kViewFrom.normalized();
    const Quat turn = Quat::lookRotation(-from, Vec3::up());
    shot.cameraPosition = centre + from * distance;
    shot.view = Mat4::trs(shot.cameraPosition, turn, Vec3::one()).inverse();
    shot.projection = Mat4::perspective(kFieldOfView, 1.f, std::max(distance - 1.5f * radius, 1e-3f),
                                        distance + 1.5f * radius);
    const Extent e = extentOf(portrait.meshes(), shot.projection * shot.view);
    if (!e.any()) return false;
    // An affine map of the image plane, applied in clip space (x' = s x - s c w).
    const float s = 2.f * (1.f - kMargin) / std::max({e.maxX - e.minX, e.maxY - e.minY, 1e-4f});
    const float cx = 0.5f * (e.minX + e.maxX), cy = 0.5f * (e.minY + e.maxY);
    for (int col = 0; col < 4; ++col) {
        const float w = shot.projection.at(3, col);
        shot.projection.at(0, col) = s * shot.projection.at(0, col) - s * cx * w;
        shot.projection.at(1, col) = s * shot.projection.at(1, col) - s * cy * w;
    }
    const float halfU = 0.25f * s * (e.maxX - e.minX), halfV = 0.25f * s * (e.maxY - e.minY);
    box.u0 = 0.5f - halfU, box.u1 = 0.5f + halfU;
    box.v0 = 0.5f - halfV, box.v1 = 0.5f + halfV;
    const Vec3 toLight = (axis(turn, Vec3::up()) * 0.9f - axis(turn, Vec3::right()) * 0.5f -
                          axis(turn, Vec3::forward()) * 0.7f)
                             .normalized();
    shot.lightDirection = -toLight;
    shot.width = shot.height = PortraitCache::kSize;
    shot.meshes = portrait.meshes();
    return true;
}

} // namespace

PortraitCache::~PortraitCache() {
    for (auto& [id, entry] : entries_)
        if (entry.picture.texture) glDeleteTextures(1, &entry.picture.texture);
    releaseTargets();
}

void PortraitCache::init(int samples) {
    samples_ = samples;
}

void PortraitCache::releaseTargets() {
    if (drawFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    drawFramebuffer_ = resolveFramebuffer_ = colour_ = depth_ = 0;
}

bool PortraitCache::makeTargets() {
    if (targetsTried_) return targetsReady_;
    targetsTried_ = true;
    glGenFramebuffers(1, &drawFramebuffer_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    if (samples_ > 1) {
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Pictures with rough edges are better than none.
            releaseTargets();
            samples_ = 0;
            targetsTried_ = false;
            return makeTargets();
        }
        glGenFramebuffers(1, &resolveFramebuffer_);
    } else {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    targetsReady_ = true;
    return true;
}

PortraitCache::Picture PortraitCache::render(const Portrait& portrait, MeshPass& meshes, RenderStats& stats) {
    DrawList shot;
    Picture made;
    if (!frame(portrait, shot, made) || !makeTargets()) return {};
    GLuint texture = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    if (samples_ <= 1) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteTextures(1, &texture);
            return {};
        }
    }
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Transparent around the model, so the card's own background shows there.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshes.draw(shot, shot.projection * shot.view, stats);

    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    made.texture = texture;
    return made;
}

void PortraitCache::prepare(const DrawList& list, MeshPass& meshes, RenderStats& stats) {
    if (++frames_ % kSweepEvery == 0) sweep();
    auto visit = [&](const std::vector<UiDraw>& items) {
        for (const UiDraw& item : items) {
            if (!item.portrait) continue;
            auto found = entries_.find(item.portrait->id());
            if (found != entries_.end()) continue;
            // A picture that cannot be made is not tried again each frame.
            entries_[item.portrait->id()] = {item.portrait, render(*item.portrait, meshes, stats)};
        }
    };
    visit(list.screenUi);
    visit(list.worldUi);
}

PortraitCache::Picture PortraitCache::picture(const Portrait& portrait) const {
    auto found = entries_.find(portrait.id());
    return found == entries_.end() ? Picture{} : found->second.picture;
}

void PortraitCache::sweep() {
    std::erase_if(entries_, [](auto& kv) {
        if (!kv.second.portrait.expired()) return false;
        if (kv.second.picture.texture) glDeleteTextures(1, &kv.second.picture.texture);
        return true;
    });
}

} // namespace hl::gl
