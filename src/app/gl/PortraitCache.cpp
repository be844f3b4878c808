/*
 * Renders model pictures into textures and finds them again for drawing. prepare() runs first in a
 * frame: it frames each portrait once, picks a texture size for every place it appears, and
 * renders a limited number of missing pictures through the MeshPass. place() then only looks
 * things up, and can answer with another size or with no texture while the wanted one is still to
 * come. Framings are kept per portrait, textures per portrait and size, and both go once the
 * portrait has been destroyed.
 */
#include "app/gl/PortraitCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/gl/GlRenderer.h"
#include "app/gl/MeshPass.h"

namespace hl::gl {

namespace {

constexpr float kFieldOfView = 24.f; // narrow: little distortion, yet a hint of depth
constexpr float kMargin = 0.03f;     // of the texture's half side: filtering blurs no edge into the model
constexpr int kSweepEvery = 120;

// Where the model's vertices land in normalised device coordinates.
struct Extent {
    // Starts inside out, so the first point sets all four sides and any() stays false if there was
    // none.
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
            // Points at or behind the camera have no usable projection; dividing by their w would
            // flip them or blow them up.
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
bool frame(const Portrait& portrait, DrawList& shot, UvBox& box) {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshDraw& d : portrait.meshes()) {
        if (!d.mesh) continue;
        for (const Vec3& p : d.mesh->data().positions) {
            Vec3 w = d.model.transformPoint(p);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    // Still inside out: the portrait has no vertices, so there is nothing to frame.
    if (lo.x > hi.x) return false;
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max((hi - lo).length() * 0.5f, 1e-3f);
    // A sphere touches the edges of the view cone at radius / sin(half the angle); 5% is added for
    // room. Radius 1 gives 1 / sin 12° = 4.81, so a distance of 5.05, with the clip planes at 3.55
    // and 6.55.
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
        // Subtracting a multiple of the w row becomes a plain shift after the perspective divide,
        // which centres the model. The depth row is left alone, so depth testing is unaffected.
        const float w = shot.projection.at(3, col);
        shot.projection.at(0, col) = s * shot.projection.at(0, col) - s * cx * w;
        shot.projection.at(1, col) = s * shot.projection.at(1, col) - s * cy * w;
    }
    const float halfU = 0.25f * s * (e.maxX - e.minX), halfV = 0.25f * s * (e.maxY - e.minY);
    box.u0 = 0.5f - halfU, box.u1 = 0.5f + halfU;
    box.v0 = 0.5f - halfV, box.v1 = 0.5f + halfV;
    // Built from the camera's own axes: up, to the left, and back towards the viewer.
    const Vec3 toLight =
        (turn * Vec3::up() * 0.9f - turn * Vec3::right() * 0.5f - turn * Vec3::forward() * 0.7f).normalized();
    shot.lightDirection = -toLight;
    // The copied draws hold their meshes, so these live at least until the framing is swept.
    shot.meshes = portrait.meshes();
    return true;
}

} // namespace

PortraitCache::~PortraitCache() {
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Works out the framing on the first request only. A failure is kept too, with ok false, so an
// empty model is not measured again each frame.
const PortraitCache::Framing& PortraitCache::framing(const std::shared_ptr<const Portrait>& portrait) {
    auto [at, added] = framings_.try_emplace(portrait->id());
    if (added) {
        at->second.portrait = portrait;
        at->second.ok = frame(*portrait, at->second.shot, at->second.uv);
        at->second.seenAt = frames_;
    }
    return at->second;
}

// Shrinks the item to the model's proportions and centres it in the original rectangle. With a box
// twice as wide as high, a 100 by 100 item becomes 100 by 50, moved down by 25. Negative sizes
// keep their sign, so flipped items stay flipped.
UiDraw PortraitCache::fit(const UiDraw& item, const UvBox& uv) {
    const float aspect = (uv.u1 - uv.u0) / std::max(uv.v1 - uv.v0, 1e-4f);
    const float w = std::abs(item.w), h = std::abs(item.h);
    const float fitW = std::min(w, h * aspect), fitH = std::min(h, w / aspect);
    UiDraw fitted = item;
    fitted.x = item.x + (item.w - std::copysign(fitW, item.w)) * 0.5f;
    fitted.y = item.y + (item.h - std::copysign(fitH, item.h)) * 0.5f;
    fitted.w = std::copysign(fitW, item.w);
    fitted.h = std::copysign(fitH, item.h);
    return fitted;
}

int PortraitCache::sideFor(const UiDraw& fitted, const UvBox& uv, bool onScreen) {
    if (!onScreen) return kWorldSide;
    // The model covers only the box, so the whole texture must be larger than the item by the same
    // ratio.
    const float texels = kFineness * std::max(std::abs(fitted.w) / std::max(uv.u1 - uv.u0, 1e-4f),
                                              std::abs(fitted.h) / std::max(uv.v1 - uv.v0, 1e-4f));
    // The nearest power of two: a software rasteriser compiles its sampling of other sizes at
    // a stall of a hundred milliseconds, and a picture that grows in (a pop-in) makes few sizes.
    const int side = 1 << static_cast<int>(std::lround(std::log2(std::max(texels, 1.f))));
    return std::clamp(side, kMinSide, kMaxSide);
}

PortraitCache::Placed PortraitCache::place(const UiDraw& item, bool onScreen) const {
    Placed placed;
    auto framed = framings_.find(item.portrait->id());
    // A portrait that prepare() has not framed, or could not, gets an empty result.
    if (framed == framings_.end() || !framed->second.ok) return placed;
    placed.uv = framed->second.uv;
    placed.fitted = fit(item, placed.uv);
    placed.texture = nearest(item.portrait->id(), sideFor(placed.fitted, placed.uv, onScreen));
    return placed;
}

// Tries the exact size, then larger ones, which lose no detail when shrunk, and smaller ones last.
// An entry whose render failed has name 0 and is passed over like a missing one.
GLuint PortraitCache::nearest(uint64_t portrait, int side) const {
    auto named = [&](int s) {
        auto texture = textures_.find(key(portrait, s));
        return texture == textures_.end() ? GLuint{0} : texture->second.name;
    };
    if (GLuint exact = named(side)) return exact;
    for (int larger = side * 2; larger <= kMaxSide; larger *= 2)
        if (GLuint name = named(larger)) return name;
    for (int smaller = side / 2; smaller >= kMinSide; smaller /= 2)
        if (GLuint name = named(smaller)) return name;
    return 0;
}

// Returns a new texture, or 0 if the framebuffer is incomplete. It leaves its own framebuffer
// bound and the viewport and other state as set here, so the caller's frame must set up its own
// afterwards.
GLuint PortraitCache::render(const Framing& framing, int side, MeshPass& meshes, RenderStats& stats) {
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    // One depth buffer serves all sizes and only grows; ES 3.0 allows attachments of different
    // sizes and draws into the area they share.
    if (side > depthSide_) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
        depthSide_ = side;
    }
    glActiveTexture(GL_TEXTURE0);
    const GLuint texture = gl::newClampedTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glDeleteTextures(1, &texture);
        return 0;
    }
    glViewport(0, 0, side, side);
    // Scissoring and the depth mask also apply to glClear, so both must be set before it or old
    // depth could survive.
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
    DrawList shot = framing.shot;
    // The side stands in for the screen height when MeshPass picks a level of detail, so small
    // pictures get coarser meshes.
    shot.width = shot.height = side;
    meshes.draw(shot, shot.projection * shot.view, stats);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return texture;
}

bool PortraitCache::make(const std::shared_ptr<const Portrait>& portrait, const Framing& framing, int side,
                         MeshPass& meshes, RenderStats& stats) {
    // The entry's presence is what counts, not its texture name.
    auto [at, added] = textures_.try_emplace(key(portrait->id(), side));
    if (!added) return false;
    // A picture that cannot be made stays at 0 and is not tried again each frame.
    at->second = {portrait, render(framing, side, meshes, stats)};
    // Failed attempts count as well, so they use up the frame's allowance too.
    ++stats.picturesMade;
    return true;
}

void PortraitCache::prepare(const DrawList& list, MeshPass& meshes, RenderStats& stats) {
    // Done before any framing is looked up, so no reference below can be swept away.
    if (++frames_ % kSweepEvery == 0) sweep();
    const UiDraw* ahead = nullptr;
    auto visit = [&](const std::vector<UiDraw>& items, bool onScreen) {
        for (const UiDraw& item : items) {
            // Once the allowance is spent, the remaining items wait for a later frame, and place()
            // makes do with other sizes meanwhile.
            if (!item.portrait || stats.picturesMade >= kMadePerFrame) continue;
            const Framing& framed = framing(item.portrait);
            if (!framed.ok) continue;
            const UiDraw fitted = fit(item, framed.uv);
            // An item under a pixel wide or high, such as one about to grow in, is only noted as a
            // candidate. It must have been known for kAheadAfterFrames frames and have neither a
            // usable picture nor an earlier attempt at kAheadSide; the first such item wins.
            if (onScreen && (std::abs(fitted.w) < 1.f || std::abs(fitted.h) < 1.f)) {
                // Nothing to see yet: made ahead below, if the frame has room.
                if (!ahead && frames_ - framed.seenAt >= kAheadAfterFrames &&
                    !nearest(item.portrait->id(), kAheadSide) &&
                    !textures_.count(key(item.portrait->id(), kAheadSide)))
                    ahead = &item;
                continue;
            }
            make(item.portrait, framed, sideFor(fitted, framed.uv, onScreen), meshes, stats);
        }
    };
    // Screen items go first, so they get the allowance before those in the world.
    visit(list.screenUi, true);
    visit(list.worldUi, false);
    // Work ahead is done only in a frame that made no other picture, which spreads the cost.
    if (ahead && stats.picturesMade == 0)
        make(ahead->portrait, framing(ahead->portrait), kAheadSide, meshes, stats);
    stats.cachedPictures = textures_.size();
}

// Erasing an entry does not free its GL texture, so that is deleted by name first; framings own no
// GL objects.
void PortraitCache::sweep() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.portrait.expired()) return false;
        if (entry.second.name) glDeleteTextures(1, &entry.second.name);
        return true;
    });
    std::erase_if(framings_, [](auto& entry) { return entry.second.portrait.expired(); });
}

} // namespace hl::gl
