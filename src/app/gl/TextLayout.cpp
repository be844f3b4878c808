/*
 * Turns a UTF-8 label into glyph rectangles: the text is decoded, broken into lines, set smaller
 * if asked and needed, and then placed line by line from a baseline and a pen. Breaking and
 * measuring work in glyph pixels, while the rectangle and the finished quads are in label units;
 * unitsPerPixel converts between them. Widths depend on the pixel size, so the lines have to be
 * broken again after each change of it.
 */
#include "app/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace hl::gl {

namespace {

struct Line {
    size_t begin, end; // glyph range, trailing spaces excluded
    float width;       // pixels
};

// Kerning looks at the next character of the whole text, not of the line, so callers take the
// plain advance for a line's last glyph.
float advanceOf(FontCache& fonts, const TextLayoutRequest& r, const std::u32string& text, size_t i) {
    const Glyph& g = fonts.glyph(r.bold, r.pixelSize, text[i]);
    float kern = 0;
    if (i + 1 < text.size() && text[i + 1] != U'\n')
        kern =
            fonts.kerning(r.bold, r.pixelSize, g.index, fonts.glyph(r.bold, r.pixelSize, text[i + 1]).index);
    return g.advance + kern;
}

float widthOf(FontCache& fonts, const TextLayoutRequest& r, const std::u32string& text, size_t begin,
              size_t end) {
    float width = 0;
    for (size_t i = begin; i < end; ++i)
        width +=
            i + 1 < end ? advanceOf(fonts, r, text, i) : fonts.glyph(r.bold, r.pixelSize, text[i]).advance;
    return width;
}

// Gives at least one line, and keeps empty ones: "a\n\nb" makes three, the middle one of width 0.
std::vector<Line> breakLines(FontCache& fonts, const TextLayoutRequest& r, const std::u32string& text) {
    float maxWidth = r.w > 0 ? r.w / r.unitsPerPixel : 0;
    std::vector<Line> lines;
    auto finish = [&](size_t begin, size_t end) {
        while (end > begin && text[end - 1] == U' ')
            --end;
        lines.push_back({begin, end, widthOf(fonts, r, text, begin, end)});
    };
    size_t begin = 0;
    while (true) {
        size_t end = begin;
        size_t lastSpace = std::u32string::npos;
        float pen = 0;
        bool broke = false;
        for (; end < text.size() && text[end] != U'\n'; ++end) {
            if (text[end] == U' ') lastSpace = end;
            pen += fonts.glyph(r.bold, r.pixelSize, text[end]).advance;
            // A space may overrun, as finish trims it from the line's end. With 10 pixels a glyph
            // and a limit of 50, "abc defg" overruns at 'e' (60): "abc" is finished and the next
            // line starts at 'd'. Without an earlier space in the line, the word runs on.
            if (maxWidth > 0 && pen > maxWidth && lastSpace != std::u32string::npos && text[end] != U' ') {
                finish(begin, lastSpace);
                begin = lastSpace + 1;
                broke = true;
                break;
            }
        }
        if (broke) continue;
        finish(begin, end);
        if (end >= text.size()) break;
        begin = end + 1;
    }
    return lines;
}

float widestLine(const std::vector<Line>& lines) {
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return widest;
}

} // namespace

float layoutText(FontCache& fonts, const TextLayoutRequest& request, std::vector<GlyphQuad>& out) {
    if (!request.text || request.text->empty() || request.pixelSize <= 0) return 0;
    std::u32string text = decodeUtf8(*request.text);
    TextLayoutRequest r = request;
    std::vector<Line> lines = breakLines(fonts, r, text);
    // A word wider than its box is set smaller rather than run past the box: rasterised at the
    // smaller size, so it stays as crisp as any other label. Hinting can add a pixel, hence the
    // few tries.
    const float em = static_cast<float>(r.pixelSize) * r.unitsPerPixel; // label units per em
    for (int tries = 0; r.shrinkToFit && r.w > 0 && tries < 4; ++tries) {
        const float widest = widestLine(lines) * r.unitsPerPixel;
        if (widest <= r.w) break;
        // For a box of 100, a widest line of 125 and 32 pixels at 1 unit each, the scale is 0.8
        // and the size 25.6 units: 25 pixels of 1.024 units. Later tries take off a further 2%
        // each.
        const float scale = r.w / widest * (1 - 0.02f * static_cast<float>(tries));
        const float size = static_cast<float>(r.pixelSize) * r.unitsPerPixel * scale;
        r.pixelSize =
            std::max(1, static_cast<int>(std::floor(static_cast<float>(request.pixelSize) * size / em)));
        r.unitsPerPixel = size / static_cast<float>(r.pixelSize);
        lines = breakLines(fonts, r, text);
    }
    LineMetrics m = fonts.metrics(r.bold, r.pixelSize);
    float u = r.unitsPerPixel;
    auto snap = [&](float v) { return r.snapToPixels ? std::round(v) : v; };

    // breakLines returns at least one line, so size() - 1 cannot wrap around.
    float blockHeight = (m.ascender - m.descender) + static_cast<float>(lines.size() - 1) * m.lineHeight;
    float top = r.y + r.h * 0.5f + blockHeight * 0.5f * u;
    float blockWidth = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        blockWidth = std::max(blockWidth, line.width * u);
        float baseline = snap(top - (m.ascender + static_cast<float>(li) * m.lineHeight) * u);
        float left = r.x;
        if (r.align == TextAlign::Center) left = r.x + (r.w - line.width * u) * 0.5f;
        if (r.align == TextAlign::Right) left = r.x + r.w - line.width * u;
        float pen = 0; // pixels from the line's left end
        float origin = snap(left);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = fonts.glyph(r.bold, r.pixelSize, text[i]);
            // A glyph without an atlas page adds no quad but still moves the pen.
            if (g.page >= 0) {
                // The pen is rounded only for placing and itself keeps its fraction, so rounding
                // errors don't add up along the line.
                float x0 = origin + (std::round(pen) + static_cast<float>(g.left)) * u;
                float y1 = baseline + static_cast<float>(g.top) * u;
                out.push_back({x0, y1 - static_cast<float>(g.height) * u,
                               x0 + static_cast<float>(g.width) * u, y1, g.u0, g.v0, g.u1, g.v1, g.page});
            }
            // Steps exactly as widthOf does, so the pen ends at the width used for aligning.
            pen += i + 1 < line.end ? advanceOf(fonts, r, text, i) : g.advance;
        }
    }
    return blockWidth;
}

} // namespace hl::gl
