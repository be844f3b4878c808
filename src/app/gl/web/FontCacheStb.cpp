// The browser's rasteriser: stb_truetype (FreeType is not built for WebAssembly here). Sizes
// are em sizes in pixels and advances whole pixels, as the hinted FreeType faces give them.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/gl/FontCache.h"

namespace hl::gl {

// stbtt_fontinfo points into the font's bytes rather than copying them, so `data` must stay
// unchanged for as long as `info` is used. `scale` belongs to `pixelSize`; the two change together
// in face().
struct FontCache::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0;
    int pixelSize = 0;
};

// Defaulted here because Face is complete only in this file, and deleting the held faces needs the
// complete type.
FontCache::FontCache() = default;
FontCache::~FontCache() = default;

bool FontCache::load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_unique<Face>();
        std::ifstream in(*paths[i], std::ios::binary);
        f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened leaves `data` empty. The -1 sends it down the same error
        // path as a broken font, without letting stb read a header that is not there.
        const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
            if (error) *error = "cannot load font " + *paths[i];
            return false;
        }
        faces_[i] = std::move(f);
    }
    // Cached glyphs and pages belong to the old faces. The raised generation tells
    // UiPass::uploadAtlas to drop its textures as well.
    glyphs_.clear();
    pages_.clear();
    ++generation_;
    return true;
}

// Needs a successful load first. Each weight remembers one scale, so the returned face's scale
// holds until the same weight is asked for in another size.
FontCache::Face& FontCache::face(bool bold, int pixelSize) {
    Face& f = *faces_[bold ? 1 : 0];
    if (f.pixelSize != pixelSize) {
        f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
        f.pixelSize = pixelSize;
    }
    return f;
}

LineMetrics FontCache::metrics(bool bold, int pixelSize) {
    Face& f = face(bold, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, so both edges round outwards: 14.2 and -3.6 become
    // 15 and -4. The line height is rounded once from the unrounded sum.
    const float a = std::ceil(static_cast<float>(ascent) * f.scale);
    const float d = std::floor(static_cast<float>(descent) * f.scale);
    const float h = std::round(static_cast<float>(ascent - descent + gap) * f.scale);
    return {a, d, h};
}

float FontCache::kerning(bool bold, int pixelSize, uint32_t leftIndex, uint32_t rightIndex) {
    // Index 0 is the font's missing-glyph shape, which takes no kerning.
    if (leftIndex == 0 || rightIndex == 0) return 0;
    Face& f = face(bold, pixelSize);
    return std::round(static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, static_cast<int>(leftIndex),
                                                                   static_cast<int>(rightIndex))) *
                      f.scale);
}

const Glyph& FontCache::glyph(bool bold, int pixelSize, char32_t codepoint) {
    uint64_t key = glyphKey(bold, pixelSize, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    Face& f = face(bold, pixelSize);
    Glyph g;
    // A code point the font lacks gives index 0 and is still cached under its own key, so it is
    // looked up only once.
    const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
    g.index = static_cast<uint32_t>(index);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = std::round(static_cast<float>(advance) * f.scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, f.scale, f.scale, &x0, &y0, &x1, &y1);
    g.left = x0;
    // stb's y grows downwards from the baseline: y0 = -12 becomes a top 12 pixels above it.
    g.top = -y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    // Blanks such as the space have an empty box; they are kept for their advance, with no bitmap.
    if (g.width <= 0 || g.height <= 0) return keep(key, g, nullptr, 0);
    std::vector<uint8_t> bitmap(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    stbtt_MakeGlyphBitmap(&f.info, bitmap.data(), g.width, g.height, g.width, f.scale, f.scale, index);
    return keep(key, g, bitmap.data(), g.width);
}

} // namespace hl::gl
