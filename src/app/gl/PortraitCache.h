#pragma once
// Model pictures for the interface: each portrait of a draw list is rendered once, when a
// frame first shows it, into a texture about twice as fine as it shows, so drawing it smaller
// averages four texels a pixel: smooth edges without multisampling, mipmaps or a resolve,
// which a software rasteriser compiles on first use at a stall of about 100 ms. A texture
// lives while its portrait does.
#include <memory>
#include <unordered_map>

#include "app/gl/Gl.h"
#include "app/gl/UiGeometry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Portrait.h"

namespace hl::gl {

class MeshPass;
struct RenderStats;

class PortraitCache {
  public:
    /// Texels per pixel of the picture on screen, along each side (before the side is rounded
    /// to a power of two).
    static constexpr float kFineness = 2.f;
    static constexpr int kMinSide = 32, kMaxSide = 1024;
    /// The side of pictures in the world, whose size on screen changes as they move.
    static constexpr int kWorldSide = 256;
    /// New pictures rendered in one frame (1-3 ms each on a software rasteriser), so that a
    /// panel of many fills in over its opening rather than stalling it.
    static constexpr int kMadePerFrame = 1;
    /// A picture drawn at no size (a panel closed by its scale) is made ahead at this side, in a
    /// frame that makes no other, once it has been in the lists this many frames: the first
    /// frames of a scene stay free, and the panel opens with its pictures there.
    static constexpr int kAheadSide = 256;
    static constexpr int kAheadAfterFrames = 120;

    PortraitCache() = default;
    ~PortraitCache();
    PortraitCache(const PortraitCache&) = delete;
    PortraitCache& operator=(const PortraitCache&) = delete;

    /// Renders pictures that items of `list` need and that have no texture yet, at most
    /// kMadePerFrame; the others show from a later frame. It binds its own framebuffer and
    /// viewport: the caller binds its own afterwards.
    void prepare(const DrawList& list, MeshPass& meshes, RenderStats& stats);

    /// How to draw `item`'s portrait: the texture, the part of it the model fills, and the
    /// rectangle that holds the model whole, centred in the item's (mirrored with it). Until the
    /// picture is made at its own side, another side of it stands in.
    struct Placed {
        GLuint texture = 0; // 0: not made (yet, or it cannot be)
        UvBox uv;
        UiDraw fitted;
    };
    Placed place(const UiDraw& item, bool onScreen) const;

    /// Frees the textures of portraits nobody holds any more.
    void sweep();
    size_t size() const { return textures_.size(); }

  private:
    // A portrait's view, worked out once: the camera on the model, and where it lies in the
    // picture.
    struct Framing {
        std::weak_ptr<const Portrait> portrait;
        bool ok = false;
        DrawList shot;
        UvBox uv;
        int seenAt = 0; // the frame it was first in a list
    };
    struct Texture {
        std::weak_ptr<const Portrait> portrait;
        GLuint name = 0;
    };
    const Framing& framing(const std::shared_ptr<const Portrait>& portrait);
    /// The rectangle the model fills inside `item`, and the texture's side for it.
    static UiDraw fit(const UiDraw& item, const UvBox& uv);
    static int sideFor(const UiDraw& fitted, const UvBox& uv, bool onScreen);
    static uint64_t key(uint64_t portrait, int side) { return portrait * (kMaxSide + 1) + uint64_t(side); }
    GLuint render(const Framing& framing, int side, MeshPass& meshes, RenderStats& stats);
    /// Renders the picture at `side` unless it was tried before; true if it was tried now.
    bool make(const std::shared_ptr<const Portrait>& portrait, const Framing& framing, int side,
              MeshPass& meshes, RenderStats& stats);
    /// A texture of the portrait at `side`, else at the nearest side it has (larger first).
    GLuint nearest(uint64_t portrait, int side) const;

    std::unordered_map<uint64_t, Framing> framings_;
    std::unordered_map<uint64_t, Texture> textures_;
    int frames_ = 0;
    // Drawn into: the picture's texture as colour, this depth buffer at the largest side yet.
    GLuint framebuffer_ = 0, depth_ = 0;
    int depthSide_ = 0;
};

} // namespace hl::gl
