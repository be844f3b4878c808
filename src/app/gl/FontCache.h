#pragma once
// Glyphs rasterised at the exact pixel size asked (FreeType natively, stb_truetype in the
// browser), packed into atlas pages kept in memory; the renderer uploads again the pages a
// frame has touched. No GL in here.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hl::gl {

struct Glyph {
    int page = -1;                        // atlas page, -1 for glyphs without pixels (space)
    int width = 0, height = 0;            // bitmap size in pixels
    int left = 0, top = 0;                // bitmap offset from the pen, y up
    float advance = 0;                    // pen advance in pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // texture rectangle; v0 is the bitmap's top row
    uint32_t index = 0;                   // glyph index in the face, for kerning
};

struct LineMetrics {
    float ascender = 0, descender = 0, lineHeight = 0; // pixels; descender is negative
};

struct AtlasPage {
    std::vector<uint8_t> pixels;       // one coverage byte per texel, rows top-down
    int dirtyTop = 0, dirtyBottom = 0; // rows [top, bottom) changed since the last upload
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool dirty() const { return dirtyBottom > dirtyTop; }
};

class FontCache {
  public:
    static constexpr int kPageSize = 1024;
    /// Pages beyond this many are dropped (with every glyph) at the next `beginFrame`.
    static constexpr int kMaxPages = 6;

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Loads the regular and bold faces; false with a message if either is missing.
    bool load(const std::string& regularPath, const std::string& boldPath, std::string* error);
    /// Clears the cache once it has grown past kMaxPages; call between frames only.
    void beginFrame();

    const Glyph& glyph(bool bold, int pixelSize, char32_t codepoint);
    LineMetrics metrics(bool bold, int pixelSize);
    /// Extra pen movement between two glyphs, in pixels.
    float kerning(bool bold, int pixelSize, uint32_t leftIndex, uint32_t rightIndex);

    std::vector<AtlasPage>& pages() { return pages_; }
    /// Bumped whenever pages are thrown away, so uploaded textures know to start over.
    int generation() const { return generation_; }

  private:
    struct Face;
    Face& face(bool bold, int pixelSize);
    bool place(int width, int height, int& page, int& x, int& y);
    static uint64_t glyphKey(bool bold, int pixelSize, char32_t codepoint);
    /// Copies a rasterised bitmap (rows top-down, `pitch` bytes apart) into the atlas and keeps `g`.
    const Glyph& keep(uint64_t key, Glyph g, const uint8_t* bitmap, int pitch);

    void* library_ = nullptr; // the rasteriser's own state, if it has one
    std::unique_ptr<Face> faces_[2];
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<AtlasPage> pages_;
    int generation_ = 0;
};

/// Decodes UTF-8, replacing malformed sequences with U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace hl::gl
