#include "app/gl/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hl::gl {

struct FontCache::Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {
constexpr int kPadding = 1; // empty texels around glyphs so filtering never bleeds
uint64_t glyphKey(bool bold, int pixelSize, char32_t codepoint) {
    return (uint64_t(bold) << 48) | (uint64_t(pixelSize) << 32) | uint64_t(codepoint);
}
} // namespace

FontCache::FontCache() = default;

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
    glyphs_.clear();
    pages_.clear();
    ++generation_;
    return true;
}

void FontCache::beginFrame() {
    if (static_cast<int>(pages_.size()) <= kMaxPages) return;
    glyphs_.clear();
    pages_.clear();
    ++generation_;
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
    const auto& m = f->size->metrics;
    return {static_cast<float>(m.ascender) / 64.f, static_cast<float>(m.descender) / 64.f,
            static_cast<float>(m.height) / 64.f};
}

float FontCache::kerning(bool bold, int pixelSize, uint32_t leftIndex, uint32_t rightIndex) {
    FT_Face f = face(bold, pixelSize).face;
    if (!FT_HAS_KERNING(f) || leftIndex == 0 || rightIndex == 0) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(f, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.f;
}

bool FontCache::place(int width, int height, int& page, int& x, int& y) {
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    auto fits = [&](AtlasPage& p) {
        if (p.shelfX + width + kPadding > kPageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfX = kPadding;
            p.shelfHeight = 0;
        }
        return p.shelfY + height + 2 * kPadding <= kPageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        AtlasPage fresh;
        fresh.pixels.assign(size_t(kPageSize) * kPageSize, 0);
        fresh.shelfX = kPadding;
        pages_.push_back(std::move(fresh));
    }
    AtlasPage& p = pages_.back();
    page = static_cast<int>(pages_.size()) - 1;
    x = p.shelfX;
    y = p.shelfY + kPadding;
    p.shelfX += width + kPadding;
    p.shelfHeight = std::max(p.shelfHeight, height + kPadding);
    return true;
}

const Glyph& FontCache::glyph(bool bold, int pixelSize, char32_t codepoint) {
    uint64_t key = glyphKey(bold, pixelSize, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FT_Face f = face(bold, pixelSize).face;
    g.index = FT_Get_Char_Index(f, codepoint);
    if (FT_Load_Glyph(f, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_Bitmap& bm = f->glyph->bitmap;
        g.advance = static_cast<float>(f->glyph->advance.x) / 64.f;
        g.left = f->glyph->bitmap_left;
        g.top = f->glyph->bitmap_top;
        int x = 0, y = 0;
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
            place(static_cast<int>(bm.width), static_cast<int>(bm.rows), g.page, x, y)) {
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            AtlasPage& p = pages_[static_cast<size_t>(g.page)];
            for (int row = 0; row < g.height; ++row)
                std::memcpy(&p.pixels[size_t(y + row) * kPageSize + size_t(x)], bm.buffer + row * bm.pitch,
                            size_t(g.width));
            if (!p.dirty()) {
                p.dirtyTop = y;
                p.dirtyBottom = y + g.height;
            } else {
                p.dirtyTop = std::min(p.dirtyTop, y);
                p.dirtyBottom = std::max(p.dirtyBottom, y + g.height);
            }
            float scale = 1.f / kPageSize;
            g.u0 = static_cast<float>(x) * scale;
            g.u1 = static_cast<float>(x + g.width) * scale;
            g.v0 = static_cast<float>(y) * scale;
            g.v1 = static_cast<float>(y + g.height) * scale;
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace hl::gl
