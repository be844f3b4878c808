#pragma once
// Places glyphs of a label inside its rectangle. Pure CPU work on the font cache.
#include <string>
#include <vector>

#include "app/gl/FontCache.h"
#include "platform/render/DrawList.h"

namespace hl::gl {

/// One glyph's rectangle in the label's units, bottom-left (x0, y0) to top-right (x1, y1),
/// and its texture rectangle (u0, v0) at the top-left corner to (u1, v1) at the bottom-right.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int page;
};

struct TextLayoutRequest {
    const std::string* text = nullptr;
    float x = 0, y = 0, w = 0, h = 0; // the rectangle, in the label's units
    TextAlign align = TextAlign::Center;
    bool bold = false;
    int pixelSize = 32;       // size the glyphs are rasterised at
    float unitsPerPixel = 1;  // label units per glyph pixel (1 on screen)
    bool snapToPixels = true; // screen text: whole-pixel pens keep hinted glyphs crisp
    bool shrinkToFit = false; // a line wider than a rectangle of positive width is set smaller
};

/// Lines break at '\n' and, when a line is wider than a rectangle of positive width, at the
/// last space that fits; each line is aligned horizontally and the block is centred
/// vertically. With `shrinkToFit`, a line that still does not fit (a word wider than the
/// rectangle) makes the whole label smaller until it does. Appends to `out` and returns the block's width in
/// label units.
float layoutText(FontCache& fonts, const TextLayoutRequest& request, std::vector<GlyphQuad>& out);

} // namespace hl::gl
