/*
 * Draws small hand-built draw lists through the GL renderer into a hidden window and checks pixels
 * of the frame read back. Before each test the fixture brings up the X server, the window and the
 * renderer, in that order, and the suite runs once for each of three setups. A test fills a list
 * from scene(), hands it to render(), and looks up colours with pixel() and near(); toScreen()
 * tells it where a world point lands. Positions are in pixels from the bottom left, and many
 * probes ask only whether the list's clear colour, the sky, still shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/gl/GlRenderer.h"
#include "app/gl/PngWriter.h"
#include "app/gl/PortraitCache.h"
#include "app/tools/XvfbDisplay.h"
#include "app/window/Window.h"
#include "platform/render/Portrait.h"

namespace hl {
namespace {

// Many probe points below are fixed pixel numbers for a frame of this size and must be worked out
// again if it changes.
constexpr int kWidth = 540, kHeight = 960;

// Channels as read back, from 0 to 255, unlike Color, whose channels run from 0 to 1; near()
// bridges the two.
struct Rgb {
    int r, g, b;
};

struct Setup {
    // Becomes the last part of the test's name, so it must be unique and alphanumeric.
    const char* name;
    int samples; // the renderer's own multisampled target, resolved into the window
    bool gles;   // an OpenGL ES 3.0 context: the browser's shader dialect
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const Setup& setup, std::ostream* out) {
    *out << setup.name;
}

// One hidden window and renderer per test, on a private X server.
class RendererTest : public ::testing::TestWithParam<Setup> {
  protected:
    // Each step needs the one before it: the window needs a display, and the renderer needs the
    // window's GL context. A skip or a fatal failure here keeps the test body from running, so the
    // tests can use renderer_ without checking it for null.
    void SetUp() override {
        if (!xvfb_.installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb_.running()) << xvfb_.problem();
        WindowOptions options;
        options.hidden = true;
        options.width = kWidth;
        options.height = kHeight;
        options.targetFps = 0;
        options.gles = GetParam().gles;
        std::string error;
        window_ = Window::open(options, &error);
        ASSERT_TRUE(window_) << error;
        // The tests probe fixed positions, so a window of another size would have them look in the
        // wrong places.
        ASSERT_EQ(window_->width(), kWidth);
        ASSERT_EQ(window_->height(), kHeight);
        gl::RendererOptions rendererOptions;
        rendererOptions.samples = GetParam().samples;
        renderer_ = std::make_unique<gl::GlRenderer>(rendererOptions);
        ASSERT_TRUE(renderer_->init(&error)) << error;
        // If the renderer settled for another sample count, the Multisampled run could pass while
        // merely repeating the Plain one.
        ASSERT_EQ(renderer_->samples(), GetParam().samples);
        // rfind from position 0 can match only at the start, so this is a prefix test: the
        // description begins with "OpenGL ES" exactly when the setup asked for it.
        ASSERT_EQ(renderer_->contextDescription().rfind("OpenGL ES", 0) == 0, GetParam().gles)
            << renderer_->contextDescription();
    }

    // Camera at (0, 0, -10) looking along +z.
    static DrawList scene() {
        // clearColor keeps its default, which the tests read back from the list as the sky. The
        // view is the inverse of the camera's placement, so a world point at z = 0 lies 10 units
        // in front of the camera.
        DrawList list;
        list.width = kWidth;
        list.height = kHeight;
        list.cameraPosition = {0, 0, -10};
        list.view = Mat4::trs(list.cameraPosition, Quat::identity(), Vec3::one()).inverse();
        list.projection = Mat4::perspective(60.f, float(kWidth) / float(kHeight), 0.3f, 100.f);
        return list;
    }

    // Applies view and projection, divides by w and maps -1..1 onto the frame: a quotient of 0 in
    // x gives 0.5 * 540 = 270, the middle column. The point must lie in front of the camera, since
    // w is not checked.
    static Vec2 toScreen(const DrawList& list, Vec3 world) {
        Vec4 clip = list.projection * (list.view * Vec4{world.x, world.y, world.z, 1});
        return {(clip.x / clip.w * 0.5f + 0.5f) * float(list.width),
                (clip.y / clip.w * 0.5f + 0.5f) * float(list.height)};
    }

    // Every call is a further frame to the renderer, which matters in the portrait tests, where
    // pictures are made over several frames. The GL error is taken after the read-back, so it
    // covers both steps.
    gl::RgbaImage render(const DrawList& list) {
        renderer_->draw(list);
        gl::RgbaImage image = renderer_->readPixels();
        EXPECT_EQ(renderer_->takeGlError(), 0u);
        // HL_TEST_SCREENSHOTS=DIR keeps every frame a test looked at, to see what it saw.
        if (const char* dir = std::getenv("HL_TEST_SCREENSHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // A parameterised test's name ends in a slash and the setup's name, and that slash
            // would point into a directory. Replaced, the first frame of a Plain run ends in
            // "_Plain-1.png".
            std::string name = std::string(info->name()) + "-" + std::to_string(++shots_) + ".png";
            for (char& c : name)
                if (c == '/') c = '_';
            gl::writePng(std::string(dir) + "/" + name, image);
        }
        return image;
    }

    // Pixel at bottom-left based coordinates, as the DrawList places things.
    static Rgb pixel(const gl::RgbaImage& image, float x, float y) {
        // Image rows run from the top, so y is flipped: y = 0 reads row 959 and y = 900 reads row
        // 59. Fractions are cut off.
        const uint8_t* p = image.at(int(x), image.height - 1 - int(y));
        return {p[0], p[1], p[2]};
    }

    // Each channel is compared on its own after scaling to 0..255: 0.2 becomes 51, so the default
    // tolerance accepts 48 to 54. Alpha is ignored.
    static bool near(Rgb a, Color c, int tolerance = 3) {
        return std::abs(a.r - int(std::lround(c.r * 255))) <= tolerance &&
               std::abs(a.g - int(std::lround(c.g * 255))) <= tolerance &&
               std::abs(a.b - int(std::lround(c.b * 255))) <= tolerance;
    }

    // Members are destroyed in reverse order: the renderer first, then the window, the X server
    // last. Another order could take the display away from a window that is still open.
    tools::XvfbDisplay xvfb_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    // Starts at 0 for each test, as GoogleTest builds a new fixture every time.
    int shots_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest,
                         ::testing::Values(Setup{"Plain", 0, false}, Setup{"Multisampled", 4, false},
                                           Setup{"Gles", 0, true}),
                         [](const auto& info) { return info.param.name; });

TEST_P(RendererTest, ObjectsAppearWhereTheCameraSeesThem) {
    DrawList list = scene();
    Vec3 spherePos{2.2f, 0, 0};
    list.meshes.push_back(
        {Mesh::primitive(PrimitiveKind::Cube), Mat4::trs({}, Quat::identity(), {2, 2, 2}), {1, 0, 0, 1}});
    list.meshes.push_back({Mesh::primitive(PrimitiveKind::Sphere),
                           Mat4::trs(spherePos, Quat::identity(), {1.2f, 1.2f, 1.2f}),
                           {0, 0.8f, 0, 1}});
    // A yellow board behind the cube: depth-tested, so only its rim around the cube shows.
    UiDraw board = UiDraw::image(-2, -2, 4, 4, {1, 0.9f, 0, 1});
    board.world = true;
    // The board spans -2 to 2 in x and y. Its model matrix moves it to z = 3, farther from the
    // camera than the cube at the origin.
    board.model = Mat4::trs({0, 0, 3}, Quat::identity(), Vec3::one());
    list.worldUi.push_back(board);
    list.screenUi.push_back(UiDraw::image(20, 860, 200, 80, {0.1f, 0.2f, 0.9f, 1}, SpriteShape::RoundedRect));

    gl::RgbaImage shot = render(list);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    Rgb cube = pixel(shot, kWidth / 2.f, kHeight / 2.f);
    // Lighting decides how bright a face is, so the hue is tested by ratio: with red at 150, green
    // and blue must each stay below 50.
    EXPECT_GT(cube.r, 90);
    EXPECT_LT(cube.g * 3, cube.r);
    EXPECT_LT(cube.b * 3, cube.r);

    Vec2 s = toScreen(list, spherePos);
    Rgb sphere = pixel(shot, s.x, s.y);
    EXPECT_GT(sphere.g, 90);
    EXPECT_LT(sphere.r * 2, sphere.g);
    EXPECT_LT(sphere.b * 2, sphere.g);
    // Lit from above: the sphere's top is brighter than its bottom.
    Vec2 top = toScreen(list, spherePos + Vec3{0, 0.45f, -0.2f});
    Vec2 bottom = toScreen(list, spherePos + Vec3{0, -0.45f, -0.2f});
    EXPECT_GT(pixel(shot, top.x, top.y).g, pixel(shot, bottom.x, bottom.y).g + 20);

    // World y = 1.8 is 0.2 inside the board's top edge, in the strip that the cube leaves free.
    Vec2 rim = toScreen(list, {0, 1.8f, 3});
    Rgb board_ = pixel(shot, rim.x, rim.y);
    EXPECT_GT(board_.r, 200);
    EXPECT_GT(board_.g, 180);
    EXPECT_LT(board_.b, 60);

    // The rectangle's centre, 20 + 200 / 2 = 120 and 860 + 80 / 2 = 900. The tight default
    // tolerance means screen items keep their given colour, with no lighting applied.
    EXPECT_TRUE(near(pixel(shot, 120, 900), {0.1f, 0.2f, 0.9f, 1}));
    // Rounded corners leave the rectangle's very corner to the sky.
    EXPECT_TRUE(near(pixel(shot, 20.5f, 860.5f), list.clearColor, 6));
    EXPECT_TRUE(near(pixel(shot, 10, 10), list.clearColor));
}

TEST_P(RendererTest, TextDrawsInsideItsRectangleOnScreenAndInTheWorld) {
    // The two lists differ only in their labels, so a pixel that changes between the frames is put
    // down to text, wherever it lands.
    DrawList plain = scene();
    DrawList withText = scene();
    withText.screenUi.push_back(UiDraw::label(20, 20, 500, 60, "Coins 1234", 40, Color::black()));
    UiDraw label = UiDraw::label(-2, 2, 4, 1, "Lv 7", 0.8f, Color::black());
    label.world = true;
    label.bold = true;
    withText.worldUi.push_back(label);

    gl::RgbaImage before = render(plain);
    gl::RgbaImage after = render(withText);
    // Opposite corners of the world label's rectangle, which starts at (-2, 2) and is 4 wide and 1
    // high.
    Vec2 labelLow = toScreen(withText, {-2, 2, 0}), labelHigh = toScreen(withText, {2, 3, 0});

    int screenInk = 0, worldInk = 0, stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb a = pixel(before, float(x), float(y)), b = pixel(after, float(x), float(y));
            // The difference is summed over the three channels, so a faint change does not count
            // as ink.
            bool changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            if (!changed) continue;
            if (x >= 20 && x < 520 && y >= 20 && y < 80)
                ++screenInk;
            else if (float(x) >= labelLow.x && float(x) < labelHigh.x && float(y) >= labelLow.y &&
                     float(y) < labelHigh.y)
                ++worldInk;
            else
                ++stray;
        }
    // How much ink a font leaves varies, so these are lower bounds; only the stray count has an
    // exact answer.
    EXPECT_GT(screenInk, 400);
    EXPECT_GT(worldInk, 200);
    EXPECT_EQ(stray, 0);
}

TEST_P(RendererTest, FillsAndShapesCutTheirCoverage) {
    DrawList list = scene();
    Color blue{0, 0, 1, 1};
    // A quarter of 100 px fills x from 0 to 25, so the probe at 10 is covered and the one at 50 is
    // sky.
    UiDraw horizontal = UiDraw::image(0, 0, 100, 100, blue);
    horizontal.fill = FillMethod::Horizontal;
    horizontal.fillAmount = 0.25f; // from the left
    UiDraw vertical = UiDraw::image(200, 0, 100, 100, blue);
    vertical.fill = FillMethod::Vertical;
    // Half the height measured from the top fills y from 50 to 100: the probe at 90 is covered,
    // the one at 10 is not.
    vertical.fillAmount = 0.5f;
    vertical.fillOrigin = 1; // from the top
    UiDraw radial = UiDraw::image(400, 0, 100, 100, blue);
    // The centre is (450, 50), so the filled quarter is x 400 to 450 and y 0 to 50. Probes in two
    // of the other quarters must find sky.
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f; // clockwise from the bottom: the lower left quarter
    // The corner probe (3, 303) is 47 px from the centre along both axes, about 66 px in all,
    // beyond the 50 px radius.
    UiDraw circle = UiDraw::image(0, 300, 100, 100, blue, SpriteShape::Circle);
    UiDraw coin = UiDraw::image(200, 300, 100, 100, Color::white(), SpriteShape::Coin);
    list.screenUi = {horizontal, vertical, radial, circle, coin};

    gl::RgbaImage shot = render(list);
    Color sky = list.clearColor;
    struct Probe {
        const char* what;
        float x, y;
        bool covered;
    } probes[] = {
        {"horizontal filled part", 10, 50, true}, {"horizontal empty part", 50, 50, false},
        {"vertical filled top", 250, 90, true},   {"vertical empty bottom", 250, 10, false},
        {"radial lower left", 425, 25, true},     {"radial upper left", 425, 75, false},
        {"radial lower right", 475, 25, false},   {"circle centre", 50, 350, true},
        {"circle corner", 3, 303, false},         {"coin centre", 250, 350, true},
        {"coin corner", 203, 397, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Covered means no more than "differs from the sky", so this loop tests shapes and not
        // colours.
        EXPECT_EQ(!near(pixel(shot, p.x, p.y), sky), p.covered);
    }
    // The coin is gold even when tinted white.
    Rgb gold = pixel(shot, 250, 350);
    EXPECT_GT(gold.r, gold.b + 80);
}

TEST_P(RendererTest, ScreenItemsTurnAboutTheirCentreAndKeepTheirCornerRadius) {
    DrawList list = scene();
    Color red{1, 0, 0, 1};
    // A long bar turned a quarter: it stands upright about the same centre.
    UiDraw bar = UiDraw::image(100, 400, 200, 20, red);
    // The centre is (200, 410), so the turned bar spans x 190 to 210 and y 310 to 510.
    bar.rotation = 90;
    // Corners of a 20 px radius on a 200 x 100 card (the default would be 25).
    UiDraw card = UiDraw::image(300, 100, 200, 100, red, SpriteShape::RoundedRect);
    // A 20 px corner is centred on (320, 120), and the probe at (306.5, 106.5) is about 19.1 px
    // from there, so it is covered. A 25 px corner would be centred on (325, 125), 26.2 px away,
    // and would leave sky at that probe.
    card.cornerRadius = 20;
    // Text turns with its rectangle too: a wide word stands upright.
    UiDraw word = UiDraw::label(100, 700, 300, 60, "IIIIIIIIII", 48, red);
    // The rectangle is centred on (250, 730); turned, it spans x 220 to 280 and y 580 to 880.
    word.rotation = 90;
    list.screenUi = {bar, card, word};

    gl::RgbaImage shot = render(list);
    const Color sky = list.clearColor;
    struct Probe {
        const char* what;
        float x, y;
        bool covered;
    } probes[] = {
        {"turned bar, above its centre", 200, 480, true},
        {"turned bar, where its unturned end was", 120, 410, false},
        {"card, inside a 25 px corner but outside a 20 px one", 306.5f, 106.5f, true},
        {"card, the very corner", 300.5f, 100.5f, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(!near(pixel(shot, p.x, p.y), sky, 10), p.covered);
    }
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += !near(pixel(shot, float(x), float(y)), sky, 10);
        return count;
    };
    EXPECT_GT(inked(240, 750, 260, 790), 40) << "the turned word reaches up along its centre line";
    // This area lies inside the unturned rectangle but ends at x = 215, short of the turned one at
    // 220.
    EXPECT_EQ(inked(185, 722, 215, 738), 0) << "nothing left where the unturned word began";
}

TEST_P(RendererTest, PortraitsShowTheirModelWholeInTheirRectangleOverWhatLiesBelow) {
    DrawList list = scene();
    // A long red bar with a green ball at one end: a fitted picture holds both ends.
    auto model = std::make_shared<Portrait>(
        "Bar", std::vector<MeshDraw>{{Mesh::primitive(PrimitiveKind::Cube),
                                      Mat4::trs({}, Quat::identity(), {4, 1, 1}),
                                      {0.9f, 0.1f, 0.1f, 1}},
                                     {Mesh::primitive(PrimitiveKind::Sphere),
                                      Mat4::trs({2.4f, 0, 0}, Quat::identity(), {1.2f, 1.2f, 1.2f}),
                                      {0.1f, 0.8f, 0.1f, 1}}});
    const Color blue{0.1f, 0.2f, 0.9f, 1}, shadow{0.1f, 0.1f, 0.1f, 1};
    const float left[2] = {40, 300}, bottom = 500, w = 200, h = 300;
    for (int i = 0; i < 2; ++i) {
        // The backdrop enters the list before the picture so that it is drawn beneath it.
        list.screenUi.push_back(UiDraw::image(left[i], bottom, w, h, blue));
        UiDraw picture = UiDraw::image(left[i], bottom, w, h, i == 0 ? Color::white() : shadow);
        // Both cards share one model; only the tint and the silhouette flag tell them apart.
        picture.portrait = model;
        picture.silhouette = i == 1;
        list.screenUi.push_back(picture);
    }
    gl::RgbaImage shot = render(list);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "picture" : "silhouette");
        int red = 0, green = 0, dark = 0, strayOutside = 0;
        float minX = 1e9f, maxX = -1e9f;
        // The scan runs 10 px past every side, so any part of the model that spills out is seen
        // and counted as stray.
        for (float y = bottom - 10; y < bottom + h + 10; y += 1)
            for (float x = left[i] - 10; x < left[i] + w + 10; x += 1) {
                const Rgb c = pixel(shot, x, y);
                // The blue backdrop, about (26, 51, 230), passes none of these three tests, so it
                // adds nothing to the counts or to the measured width.
                const bool isRed = c.r > c.g + 60 && c.r > c.b + 60,
                           isGreen = c.g > c.r + 40 && c.g > c.b + 40;
                const bool isDark = near(c, shadow, 12);
                const bool inside = x >= left[i] && x < left[i] + w && y >= bottom && y < bottom + h;
                if (isRed || isGreen || isDark) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    strayOutside += !inside;
                }
                red += isRed, green += isGreen, dark += isDark;
            }
        EXPECT_EQ(strayOutside, 0) << "the model stays inside its rectangle";
        // At least 170 of the 200 px: a picture that cut off an end or left the model small would
        // fall short or stray.
        EXPECT_GT(maxX - minX, 0.85f * w) << "and fills its width";
        if (i == 0) {
            EXPECT_GT(red, 500) << "the bar in its lit colour";
            EXPECT_GT(green, 100) << "the ball at its end";
        } else {
            EXPECT_GT(dark, 500) << "the outline in the tint alone";
            // A silhouette replaces the model's own colours, so neither of them may show through.
            EXPECT_EQ(red + green, 0);
        }
        EXPECT_TRUE(near(pixel(shot, left[i] + 2, bottom + 2), blue))
            << "around the model the backdrop shows";
        EXPECT_TRUE(near(pixel(shot, left[i] + w - 2, bottom + h - 2), blue));
    }
    EXPECT_EQ(render(list).pixels, shot.pixels) << "the next frame draws the same picture";
}

// A card at height 400 whose picture is a ball of its own colour and name.
UiDraw ballCard(int i, float x, float side, Color colour) {
    UiDraw card = UiDraw::image(x, 400, side, side, Color::white());
    // Every call makes a new Portrait, so no two cards can share a picture.
    card.portrait = std::make_shared<Portrait>(
        "Ball" + std::to_string(i),
        std::vector<MeshDraw>{{Mesh::primitive(PrimitiveKind::Sphere), Mat4{}, colour}});
    return card;
}

TEST_P(RendererTest, ManyNewPortraitsAllShowWithinAFewFrames) {
    DrawList list = scene();
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1},
                             {0.1f, 0.8f, 0.1f, 1},
                             {0.1f, 0.2f, 0.9f, 1},
                             {0.9f, 0.8f, 0.1f, 1},
                             {0.8f, 0.1f, 0.8f, 1}};
    // Cards of 90 px stand 100 px apart, and the last ends at 420 + 90 = 510, still inside the
    // frame.
    for (int i = 0; i < 5; ++i)
        list.screenUi.push_back(ballCard(i, 20.f + 100.f * float(i), 90, colours[i]));
    // Probes each card's centre, 20 + 45 = 65 across and 400 + 45 = 445 up; a card whose picture
    // is not made yet must leave the sky visible there.
    auto shown = [&](const gl::RgbaImage& shot) {
        int count = 0;
        for (int i = 0; i < 5; ++i)
            count += !near(pixel(shot, 65.f + 100.f * float(i), 445), list.clearColor, 10);
        return count;
    };
    const int first = shown(render(list));
    EXPECT_GE(first, 1) << "the first frame already shows some";
    EXPECT_LT(first, 5) << "but does not make them all at once";
    int frames = 1;
    // The frame that shows all five ends the loop before the increment, so frames counts the
    // incomplete ones: with one picture made in each frame it stops at 4. The limit of 10 keeps a
    // renderer that never finishes from hanging the test.
    while (shown(render(list)) < 5 && frames < 10)
        ++frames;
    EXPECT_LE(frames, 5) << "the rest follow, one a frame";
}

// A panel closed by its scale puts its pictures in the list at no size: nothing is made for them
// in a scene's first frames, they are made ahead later one a frame, and when the panel opens
// they all show at once, the ones not yet made at their own size through the one made ahead.
TEST_P(RendererTest, PicturesOfAClosedPanelAreMadeAheadAndShowAtOnceWhenItOpens) {
    DrawList list = scene();
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}};
    for (int i = 0; i < 2; ++i)
        list.screenUi.push_back(ballCard(i, 100.f + 200.f * float(i), 0, colours[i]));
    int made = 0, frame = 0;
    for (; frame < gl::PortraitCache::kAheadAfterFrames + 10; ++frame) {
        // Cards of no size leave nothing to look at, so the frames are drawn without reading them
        // back; only the count of pictures made matters.
        renderer_->draw(list);
        // The early frames must make none. The loop runs 10 frames past the threshold, which
        // leaves ample room for two pictures at one a frame.
        if (frame < gl::PortraitCache::kAheadAfterFrames - 1) {
            ASSERT_EQ(renderer_->stats().picturesMade, 0) << "frame " << frame;
        }
        ASSERT_LE(renderer_->stats().picturesMade, 1);
        made += renderer_->stats().picturesMade;
    }
    EXPECT_EQ(made, 2) << "each picture once";

    // Opened small: both want a side of their own, and one a frame is made.
    for (UiDraw& card : list.screenUi)
        card.w = card.h = 30;
    const gl::RgbaImage shot = render(list);
    // Only one card can have got its own picture in this frame, so the other must be showing the
    // one made ahead.
    EXPECT_EQ(renderer_->stats().picturesMade, 1);
    for (int i = 0; i < 2; ++i) {
        // Half of 30 px in from each card's corner: 100 + 15 = 115 across and 400 + 15 = 415 up.
        const Rgb centre = pixel(shot, 115.f + 200.f * float(i), 415);
        EXPECT_FALSE(near(centre, list.clearColor, 10)) << "card " << i << " shows its picture";
        EXPECT_GT(i == 0 ? centre.r : centre.g, 100) << "card " << i << " in its model's colour";
    }
}

} // namespace
} // namespace hl
