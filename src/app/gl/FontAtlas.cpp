// The atlas pages and glyph table shared by both rasterisers (FontCache.cpp, web/).
#include <algorithm>
#include <cstring>

#include "app/gl/FontCache.h"

namespace hl::gl {

namespace {
constexpr int kPadding = 1; // empty texels around glyphs so filtering never bleeds
} // namespace

// The code point fills the low 32 bits, the pixel size the next 16 and the bold flag bit 48. Bold
// 'A' at 32 pixels gives 0x0001002000000041. A size above 65535 would run into the bold bit.
uint64_t FontCache::glyphKey(bool bold, int pixelSize, char32_t codepoint) {
    return (uint64_t(bold) << 48) | (uint64_t(pixelSize) << 32) | uint64_t(codepoint);
}

// Six pages are still kept; a seventh triggers the reset. Glyphs go together with the pages
// because they hold page numbers and texture coordinates. References returned by glyph() end here
// too.
void FontCache::beginFrame() {
    if (static_cast<int>(pages_.size()) <= kMaxPages) return;
    glyphs_.clear();
    pages_.clear();
    ++generation_;
}

// Packs glyphs left to right on shelves as high as their tallest glyph, trying the last page
// alone. On a fresh page a 10 by 12 glyph lands at (1, 1), the next one on that shelf starts at x
// = 12, and the next shelf begins at row 13.
bool FontCache::place(int width, int height, int& page, int& x, int& y) {
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    // Besides testing, this moves the page on to a new shelf when the current one is too narrow.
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

// A glyph without a usable bitmap, or too big for a page, is still stored, with page -1 and its
// advance intact, so it is not rasterised again on the next request.
const Glyph& FontCache::keep(uint64_t key, Glyph g, const uint8_t* bitmap, int pitch) {
    int x = 0, y = 0;
    if (!bitmap || g.width <= 0 || g.height <= 0 || !place(g.width, g.height, g.page, x, y)) {
        g.page = -1;
        g.width = g.height = 0;
        return glyphs_.emplace(key, g).first->second;
    }
    AtlasPage& p = pages_[static_cast<size_t>(g.page)];
    for (int row = 0; row < g.height; ++row)
        std::memcpy(&p.pixels[size_t(y + row) * kPageSize + size_t(x)], bitmap + row * pitch,
                    size_t(g.width));
    // One row range covers all changes since the upload: rows 10 to 20 and then 40 to 50 give 10
    // to 50.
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
    return glyphs_.emplace(key, g).first->second;
}

// A broken or cut-off sequence yields one U+FFFD and skips a single byte, so decoding picks up
// again at the next valid lead byte. E2 82 AC becomes 0x2, then 0x82, then 0x20AC.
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
        // The mask keeps the lead byte's payload: five bits for one extra byte, four for two and
        // three for three.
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
