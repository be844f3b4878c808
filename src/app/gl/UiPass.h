#pragma once
// Draws UiGeometry: one indexed draw per run, glyph atlas pages as single-channel textures.
#include <string>
#include <vector>

#include "app/gl/FontCache.h"
#include "app/gl/ShaderProgram.h"
#include "app/gl/UiGeometry.h"

namespace hl::gl {

struct RenderStats;

class UiPass {
  public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init(std::string* error);
    /// Brings the atlas textures up to date with the glyphs rasterised so far.
    void uploadAtlas(FontCache& fonts);
    /// `matrix` maps the geometry's positions to clip space.
    void draw(const UiGeometry& geometry, const Mat4& matrix, RenderStats& stats);

  private:
    void reserveQuads(size_t quads);
    void releaseTextures();

    ShaderProgram program_;
    GLint matrix_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t indexedQuads_ = 0;
    std::vector<GLuint> textures_;
    GLuint blank_ = 0; // bound while no atlas page exists, so the sampler never reads nothing
    int atlasGeneration_ = -1;
};

} // namespace hl::gl
