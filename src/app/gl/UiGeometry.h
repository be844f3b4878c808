#pragma once
// Vertices of interface quads (images and glyphs) for one pass, split into runs that share
// an atlas page. No GL in here.
#include <vector>

#include "app/gl/FontCache.h"
#include "app/gl/TextLayout.h"
#include "platform/math/Quat.h"
#include "platform/render/DrawList.h"

namespace hl::gl {

struct UiVertex {
    float x, y, z;
    float u, v;   // sprite: 0..1 across the rectangle; glyph: atlas coordinates
    float w, h;   // rectangle size in its own units (rounded corners, anti-aliasing)
    float radius; // rounded rectangle's corner radius in those units; 0: a quarter of the shorter side
    float r, g, b, a;
    float shape, fill, fillAmount, fillOrigin;
};

struct UiRun {
    int page; // atlas page its glyphs sample, -1 when it has none
    size_t firstQuad, quadCount;
    unsigned picture = 0; // texture its portraits sample, 0 when it has none
};

/// Texture coordinates of a quad's corners, bottom left and top right.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiGeometry {
  public:
    void clear();
    /// A sprite quad; `model` places world-space widgets, null on screen. `picture` is the
    /// texture of the item's portrait (0: none), `uv` the part of it shown.
    void addImage(const UiDraw& item, const Mat4* model, unsigned picture = 0, UvBox uv = {});
    /// The item's text rasterised at `pixelSize`, each glyph pixel `unitsPerPixel` item units.
    void addText(FontCache& fonts, const UiDraw& item, int pixelSize, float unitsPerPixel, const Mat4* model);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiRun>& runs() const { return runs_; }
    size_t quadCount() const { return vertices_.size() / 4; }

  private:
    /// A screen item's turn about its rectangle's centre (world items carry theirs in `model`).
    struct Turn {
        float cx = 0, cy = 0, cos = 1, sin = 0;
        bool any = false;
    };
    static Turn turnOf(const UiDraw& item, const Mat4* model);
    void quad(const UiVertex (&corners)[4], int page, unsigned picture, const Mat4* model, const Turn& turn);
    std::vector<UiVertex> vertices_;
    std::vector<UiRun> runs_;
    std::vector<GlyphQuad> glyphs_;
};

} // namespace hl::gl
