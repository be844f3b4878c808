#pragma once
// Draws a DrawList with OpenGL (the ES 3.0 subset, so WebGL 2 runs it too). Knows nothing of
// windows: whoever owns the context makes it current before init() and presents afterwards,
// and destroys the renderer before the context.
#include <memory>
#include <string>

#include "app/gl/Image.h"
#include "platform/render/DrawList.h"

namespace hl::gl {

struct RendererOptions {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Multisampling (0 or 1: none): the frame is drawn into a multisampled target and
    /// resolved into the bound framebuffer. -1 picks 4 on graphics hardware and none on a
    /// software rasteriser, where it would cost a third of the frame rate.
    int samples = -1;
};

/// What the last frame cost, for benchmarks and the debug overlay.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int uiQuads = 0;
    size_t cachedMeshes = 0;
    int atlasPages = 0;
    int picturesMade = 0; // model pictures rendered this frame
    size_t cachedPictures = 0;
};

class GlRenderer {
  public:
    explicit GlRenderer(RendererOptions options = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds shaders and buffers and loads the fonts; needs a current context. On failure
    /// returns false and says why.
    bool init(std::string* error = nullptr);
    /// Draws one frame into the bound framebuffer, `list.width` x `list.height` pixels.
    void draw(const DrawList& list);
    /// The framebuffer as drawn by the last draw(), rows top-down.
    RgbaImage readPixels() const;
    const RenderStats& stats() const;
    /// The context's version and renderer strings, for logs (after init).
    const std::string& contextDescription() const;
    /// Samples per pixel actually in use (after init).
    int samples() const;
    /// The first GL error raised since the last call (0 for none); for tests and debugging,
    /// since asking stalls some drivers.
    unsigned takeGlError();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hl::gl
