/*
 * Turns images and text into quads of four vertices, kept in the order they are added, and groups
 * neighbours into runs that need at most one atlas page and one picture. Both kinds go through
 * quad, which turns or transforms the corners and either extends the last run or opens another.
 * Runs refer to quads by index, so they are valid only together with the vertices they were built
 * with.
 */
#include "app/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "app/gl/Shaders.h"
#include "app/gl/TextLayout.h"

namespace hl::gl {

void UiGeometry::clear() {
    vertices_.clear();
    runs_.clear();
}

UiGeometry::Turn UiGeometry::turnOf(const UiDraw& item, const Mat4* model) {
    Turn turn;
    if (model || item.rotation == 0) return turn;
    const float radians = item.rotation * kDeg2Rad;
    turn.cx = item.x + item.w * 0.5f;
    turn.cy = item.y + item.h * 0.5f;
    turn.cos = std::cos(radians);
    turn.sin = std::sin(radians);
    turn.any = true;
    return turn;
}

void UiGeometry::quad(const UiVertex (&corners)[4], int page, unsigned picture, const Mat4* model,
                      const Turn& turn) {
    // Page -1 and picture 0 fit any run, and a run takes on the first real value it meets. A plain
    // sprite, a glyph of page 0 and a portrait can share one run; a glyph of page 1 then opens the
    // next. Only the last run is tried, which preserves the drawing order.
    bool joins = !runs_.empty() && (page < 0 || runs_.back().page < 0 || runs_.back().page == page) &&
                 (picture == 0 || runs_.back().picture == 0 || runs_.back().picture == picture);
    // quadCount() is read before this quad's vertices are added, so it is this quad's own index.
    if (!joins) runs_.push_back({page, quadCount(), 0});
    if (page >= 0) runs_.back().page = page;
    if (picture != 0) runs_.back().picture = picture;
    ++runs_.back().quadCount;
    for (const UiVertex& corner : corners) {
        UiVertex v = corner;
        if (turn.any) {
            // Counter-clockwise in the y-up pixel space of the screen pass.
            const float dx = v.x - turn.cx, dy = v.y - turn.cy;
            v.x = turn.cx + dx * turn.cos - dy * turn.sin;
            v.y = turn.cy + dx * turn.sin + dy * turn.cos;
        }
        if (model) {
            Vec3 p = model->transformPoint({v.x, v.y, v.z});
            v.x = p.x, v.y = p.y, v.z = p.z;
        }
        vertices_.push_back(v);
    }
}

void UiGeometry::addImage(const UiDraw& item, const Mat4* model, unsigned picture, UvBox uv) {
    const Color& c = item.color;
    float shape = static_cast<float>(static_cast<int>(item.sprite));
    // A picture overrides the item's sprite shape; without one, silhouette has no effect.
    if (picture != 0) shape = item.silhouette ? shaders::kSilhouetteShape : shaders::kPictureShape;
    float fill = static_cast<float>(static_cast<int>(item.fill));
    float amount = std::clamp(item.fillAmount, 0.f, 1.f);
    float origin = static_cast<float>(item.fillOrigin);
    float radius = item.sprite == SpriteShape::RoundedRect ? std::max(item.cornerRadius, 0.f) : 0.f;
    float x0 = item.x, y0 = item.y, x1 = item.x + item.w, y1 = item.y + item.h;
    // Corners run counter-clockwise from the bottom left, as in addText, so one index pattern
    // suits both.
    UiVertex corners[4] = {
        {x0, y0, 0, uv.u0, uv.v0, item.w, item.h, radius, c.r, c.g, c.b, c.a, shape, fill, amount, origin},
        {x1, y0, 0, uv.u1, uv.v0, item.w, item.h, radius, c.r, c.g, c.b, c.a, shape, fill, amount, origin},
        {x1, y1, 0, uv.u1, uv.v1, item.w, item.h, radius, c.r, c.g, c.b, c.a, shape, fill, amount, origin},
        {x0, y1, 0, uv.u0, uv.v1, item.w, item.h, radius, c.r, c.g, c.b, c.a, shape, fill, amount, origin},
    };
    quad(corners, -1, picture, model, turnOf(item, model));
}

void UiGeometry::addText(FontCache& fonts, const UiDraw& item, int pixelSize, float unitsPerPixel,
                         const Mat4* model) {
    TextLayoutRequest request;
    request.text = &item.text;
    request.x = item.x, request.y = item.y, request.w = item.w, request.h = item.h;
    request.align = item.align;
    request.bold = item.bold;
    request.shrinkToFit = item.shrinkToFit;
    request.pixelSize = pixelSize;
    request.unitsPerPixel = unitsPerPixel;
    const Turn turn = turnOf(item, model);
    // Whole-pixel pens only help glyphs that stay upright on the pixel grid.
    request.snapToPixels = model == nullptr && !turn.any;
    // layoutText appends, so the previous label's glyphs must go first.
    glyphs_.clear();
    layoutText(fonts, request, glyphs_);

    auto emit = [&](Color c, float dx, float dy) {
        const float s = shaders::kGlyphShape;
        for (const GlyphQuad& g : glyphs_) {
            float x0 = g.x0 + dx, x1 = g.x1 + dx, y0 = g.y0 + dy, y1 = g.y1 + dy;
            // Glyph v0 is the top edge, so the bottom corners take v1.
            UiVertex corners[4] = {
                {x0, y0, 0, g.u0, g.v1, 0, 0, 0, c.r, c.g, c.b, c.a, s, 0, 1, 0},
                {x1, y0, 0, g.u1, g.v1, 0, 0, 0, c.r, c.g, c.b, c.a, s, 0, 1, 0},
                {x1, y1, 0, g.u1, g.v0, 0, 0, 0, c.r, c.g, c.b, c.a, s, 0, 1, 0},
                {x0, y1, 0, g.u0, g.v0, 0, 0, 0, c.r, c.g, c.b, c.a, s, 0, 1, 0},
            };
            quad(corners, g.page, 0, model, turn);
        }
    };
    // Light text gets a soft drop shadow so it reads over sky and grass alike.
    const Color& c = item.color;
    // Weighted brightness: yellow (0.886) gets a shadow, pure green (0.587) does not.
    if (0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.6f) {
        // At least one glyph pixel, and 2 at a size of 32. The shadow falls to the lower right,
        // fades with the text's alpha and is added first so that the text covers it.
        float offset = std::max(1.f, std::round(static_cast<float>(pixelSize) / 18.f)) * unitsPerPixel;
        emit(Color{0.05f, 0.07f, 0.12f, 0.45f * c.a}, offset, -offset);
    }
    emit(c, 0, 0);
}

} // namespace hl::gl
