/*
 * Rasterises glyphs with FreeType and answers metric and kerning queries for a regular and a bold
 * face. load must succeed before the other calls, since they use the faces without a check. glyph
 * looks in the table first and on a miss renders the bitmap and hands it to keep, which packs it
 * into the atlas. The queries go through face, which sets the size on the shared FreeType face.
 */
#include "app/gl/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace hl::gl {

// pixelSize is the size last set on the face, 0 before the first, so face() can skip setting it
// again.
struct FontCache::Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

FontCache::FontCache() = default;

// Faces must go before the library, because FT_Done_FreeType also destroys the faces still open
// and Face's destructor would then release them twice.
FontCache::~FontCache() {
    for (auto& f : faces_)
        f.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontCache::load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib)) {
            if (error) *error = "FreeType failed to start";
            return false;
        }
        library_ = lib;
    }
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_unique<Face>();
        if (FT_New_Face(static_cast<FT_Library>(library_), paths[i]->c_str(), 0, &f->face)) {
            if (error) *error = "cannot load font " + *paths[i];
            return false;
        }
        faces_[i] = std::move(f);
    }
    // Cached glyphs came from the previous faces, so they are dropped and the generation tells the
    // renderer to start its textures over.
    glyphs_.clear();
    pages_.clear();
    ++generation_;
    return true;
}

FontCache::Face& FontCache::face(bool bold, int pixelSize) {
    Face& f = *faces_[bold ? 1 : 0];
    if (f.pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
        f.pixelSize = pixelSize;
    }
    return f;
}

LineMetrics FontCache::metrics(bool bold, int pixelSize) {
    FT_Face f = face(bold, pixelSize).face;
    // FreeType gives these in 1/64 pixel: 832 means 13 pixels.
    const auto& m = f->size->metrics;
    return {static_cast<float>(m.ascender) / 64.f, static_cast<float>(m.descender) / 64.f,
            static_cast<float>(m.height) / 64.f};
}

float FontCache::kerning(bool bold, int pixelSize, uint32_t leftIndex, uint32_t rightIndex) {
    FT_Face f = face(bold, pixelSize).face;
    // Index 0 is the font's missing glyph, which has no meaningful pair.
    if (!FT_HAS_KERNING(f) || leftIndex == 0 || rightIndex == 0) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(f, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.f;
}

const Glyph& FontCache::glyph(bool bold, int pixelSize, char32_t codepoint) {
    uint64_t key = glyphKey(bold, pixelSize, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FT_Face f = face(bold, pixelSize).face;
    g.index = FT_Get_Char_Index(f, codepoint);
    // A failed load is cached as an empty glyph with no advance.
    if (FT_Load_Glyph(f, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return keep(key, g, nullptr, 0);
    const FT_Bitmap& bm = f->glyph->bitmap;
    g.advance = static_cast<float>(f->glyph->advance.x) / 64.f;
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    // Other pixel modes do not hold one coverage byte per texel, which keep copies, so such a
    // glyph just moves the pen.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return keep(key, g, nullptr, 0);
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    return keep(key, g, bm.buffer, bm.pitch);
}

} // namespace hl::gl
