#pragma once
// Model pictures for the interface: each portrait of a draw list is rendered once, on the
// first frame that shows it, into its own texture (multisampled, then mipmapped so it stays
// smooth at card size). A texture lives while its portrait does.
#include <memory>
#include <unordered_map>

#include "app/gl/Gl.h"
#include "platform/render/DrawList.h"
#include "platform/render/Portrait.h"

namespace hl::gl {

class MeshPass;
struct RenderStats;

class PortraitCache {
  public:
    /// Pixels of a picture's side.
    static constexpr int kSize = 256;

    PortraitCache() = default;
    ~PortraitCache();
    PortraitCache(const PortraitCache&) = delete;
    PortraitCache& operator=(const PortraitCache&) = delete;

    /// `samples` above 1 smooths the pictures' edges; 0 when the context has no multisampling.
    void init(int samples);
    /// Renders the portraits of `list` that have no texture yet. It binds its own framebuffer
    /// and viewport: the caller binds its own afterwards.
    void prepare(const DrawList& list, MeshPass& meshes, RenderStats& stats);
    /// A prepared portrait's texture (0 when it could not be made) and where in it the model
    /// lies, in texture coordinates.
    struct Picture {
        GLuint texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Picture picture(const Portrait& portrait) const;
    /// Frees the textures of portraits nobody holds any more.
    void sweep();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Portrait> portrait;
        Picture picture;
    };
    bool makeTargets();
    Picture render(const Portrait& portrait, MeshPass& meshes, RenderStats& stats);
    void releaseTargets();

    std::unordered_map<uint64_t, Entry> entries_;
    int samples_ = 0;
    int frames_ = 0;
    bool targetsTried_ = false, targetsReady_ = false;
    // Drawn into (multisampled when samples_ > 1), then resolved into the picture's texture.
    GLuint drawFramebuffer_ = 0, colour_ = 0, depth_ = 0, resolveFramebuffer_ = 0;
};

} // namespace hl::gl
