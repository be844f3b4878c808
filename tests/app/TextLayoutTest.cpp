/*
 * Lays out text with real fonts and checks the glyph rectangles it produces, without a window or a
 * GL context. The fixture loads the regular and bold fonts once per test; its layout() runs a
 * request and reduces the quads to one bounding box, leaving the quads themselves for tests that
 * look at single glyphs. The checks cover alignment, wrapping, shrinking to fit and, apart from
 * the fixture, UTF-8 decoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/gl/GlRenderer.h"
#include "app/gl/TextLayout.h"

namespace hl::gl {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Default options serve only as the source of the font paths, so the tests use the same
        // fonts as the renderer does by default.
        RendererOptions fontsOf;
        std::string error;
        ASSERT_TRUE(fonts.load(fontsOf.regularFont, fontsOf.boldFont, &error)) << error;
    }

    // Starts inside out so that the first quad sets every edge; with no quads it stays that way.
    struct Box {
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    };

    // The request is a copy, so pointing it at the local text leaves the caller's request
    // untouched. Old quads are cleared, or the box would take in earlier text too.
    Box layout(const std::string& text, TextLayoutRequest r) {
        r.text = &text;
        quads.clear();
        layoutText(fonts, r, quads);
        Box b;
        for (const GlyphQuad& q : quads) {
            b.left = std::min(b.left, q.x0), b.right = std::max(b.right, q.x1);
            b.bottom = std::min(b.bottom, q.y0), b.top = std::max(b.top, q.y1);
        }
        return b;
    }

    FontCache fonts;
    std::vector<GlyphQuad> quads;
};

TEST_F(TextLayoutTest, LinesAlignInTheirRectangleOnWholePixels) {
    struct Case {
        TextAlign align;
        bool bold;
        int size;
    } cases[] = {{TextAlign::Left, false, 32}, {TextAlign::Center, true, 40}, {TextAlign::Right, false, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextLayoutRequest r;
        // The half pixel in x is deliberate: the quads must still land on whole pixels.
        r.x = 100.5f, r.y = 200, r.w = 400, r.h = 80;
        r.align = c.align, r.bold = c.bold, r.pixelSize = c.size;
        Box b = layout("Coins 12,480", r);
        ASSERT_EQ(quads.size(), 11u); // no quad for the space
        // The edge the alignment names, against where the rectangle puts it (glyph bearings
        // leave a few pixels).
        float edge = c.align == TextAlign::Left    ? b.left
                     : c.align == TextAlign::Right ? b.right
                                                   : (b.left + b.right) / 2;
        // With x = 100.5 and a width of 400, the targets are 100.5, 300.5 and 500.5.
        float want = c.align == TextAlign::Left    ? r.x
                     : c.align == TextAlign::Right ? r.x + r.w
                                                   : r.x + r.w / 2;
        EXPECT_NEAR(edge, want, 4);
        EXPECT_NEAR((b.bottom + b.top) / 2, r.y + r.h / 2, static_cast<float>(c.size) * 0.25f);
        // Hinted glyphs stay crisp only if every quad sits on the pixel grid.
        for (const GlyphQuad& q : quads) {
            EXPECT_EQ(q.x0, std::round(q.x0));
            EXPECT_EQ(q.y0, std::round(q.y0));
        }
    }
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesAndNewlinesBreak) {
    TextLayoutRequest r;
    r.x = 0, r.y = 0, r.w = 200, r.h = 300;
    r.pixelSize = 32;
    Box one = layout("TAP", r);
    Box wrapped = layout("TAP TO START THE LEVEL", r);
    EXPECT_GE(wrapped.left, r.x);
    EXPECT_LE(wrapped.right, r.x + r.w);
    float lineHeight = fonts.metrics(false, 32).lineHeight;
    // Compares heights with a single line, so glyph height cancels out: two extra line heights
    // round to 2, plus 1 makes 3 lines.
    int lines =
        static_cast<int>(std::lround((wrapped.top - wrapped.bottom - (one.top - one.bottom)) / lineHeight)) +
        1;
    EXPECT_EQ(lines, 3); // "TAP TO" / "START THE" / "LEVEL"

    Box broken = layout("12\n34", r);
    EXPECT_NEAR(broken.top - broken.bottom, (one.top - one.bottom) + lineHeight, 3);
    // Without a width nothing wraps.
    r.w = 0;
    Box unbounded = layout("TAP TO START THE LEVEL", r);
    EXPECT_NEAR(unbounded.top - unbounded.bottom, one.top - one.bottom, 1);
}

TEST_F(TextLayoutTest, AWordWiderThanItsBoxIsSetSmallerToFit) {
    struct Case {
        const char* text;
        float unitsPerPixel; // 1 on screen; world labels are set in their canvas's units
        TextAlign align;
    } cases[] = {{"FREE", 1, TextAlign::Left},
                 {"FREE", 0.5f, TextAlign::Center},
                 {"UpgradeSlots", 1, TextAlign::Right},
                 {"TAP TO START", 1, TextAlign::Center}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutRequest r;
        r.x = 40, r.y = 10, r.w = 60, r.h = 60;
        r.align = c.align, r.bold = true, r.pixelSize = 60, r.unitsPerPixel = c.unitsPerPixel;
        Box wide = layout(c.text, r);
        // Without overflow the shrinking checks below would prove nothing.
        ASSERT_GT(wide.right - wide.left, r.w) << "the case must overflow unshrunk";
        r.shrinkToFit = true;
        Box fitted = layout(c.text, r);
        EXPECT_GE(fitted.left, r.x - 1);
        EXPECT_LE(fitted.right, r.x + r.w + 1);
        // More than 48 of the 60 units, so shrinking stops near the largest size that fits.
        EXPECT_GT(fitted.right - fitted.left, r.w * 0.8f) << "no smaller than it needs to be";
        EXPECT_NEAR((fitted.bottom + fitted.top) / 2, r.y + r.h / 2, 8);
    }
    // A label that fits is left at its size.
    TextLayoutRequest r;
    r.w = 400, r.h = 80, r.pixelSize = 40, r.shrinkToFit = true;
    Box fits = layout("FREE", r);
    r.shrinkToFit = false;
    Box plain = layout("FREE", r);
    EXPECT_EQ(fits.right - fits.left, plain.right - plain.left);
}

// Each malformed byte gives its own replacement character: the cut-off pair E2 82 yields two, not
// one. Some literals are split because a hex escape would swallow a following 2 or b as another
// digit.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string want;
    } cases[] = {
        {"x2", U"x2"},
        {"\xC3\x97"
         "2",
         U"\u00D72"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x91\x8D!", U"\U0001F44D!"},
        {"a\x80"
         "b",
         U"a\uFFFDb"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.want) << c.text;
}

} // namespace
} // namespace hl::gl
