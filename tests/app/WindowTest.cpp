// The window front end end to end: the real `hatchline` draws the demo scene under a private
// X server, a scripted tap changes what the screen shows, and the simulated ad covers the game
// until its close control is pressed.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/tools/XvfbDisplay.h"
#include "app/window/ServiceOverlay.h"
#include "app/window/WindowRunner.h"
#include "platform/camera/Camera.h"
#include "platform/services/Services.h"
#include "support/ProgramRun.h"

namespace hl {
namespace {

struct Rgb {
    int r, g, b;
};

// Stays at 0 x 0 when reading fails, so at() then gives its impossible colour for every position.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top-down
    // Bottom-left based pixel coordinates, as the game places things. Outside the picture (or
    // with none) an impossible colour, so a missing screenshot fails its checks, not the run.
    Rgb at(float x, float y) const {
        // The sign is tested before the cast, because int(-0.5f) is 0 and would pass as the first
        // column.
        if (x < 0 || y < 0 || int(x) >= width || int(y) >= height) return {-1, -1, -1};
        // Flips y, as the rows are stored top-down: in a 540 x 960 picture (0, 0) is row 959, byte
        // offset 959 * 540 * 4 = 2071440.
        const size_t i = (size_t(height - 1 - int(y)) * size_t(width) + size_t(int(x))) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// HL_TEST_SCREENSHOTS=DIR keeps every screenshot a test looked at, to see what it saw.
void keep(const std::string& path) {
    const char* dir = std::getenv("HL_TEST_SCREENSHOTS");
    if (!dir) return;
    // Keeping a copy is only a convenience, so a failed copy is dropped and does not fail the
    // test.
    std::error_code ignored;
    const std::filesystem::path from(path);
    std::filesystem::copy_file(from, std::filesystem::path(dir) / ("window-" + from.filename().string()),
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

Picture readPng(const std::string& path) {
    keep(path);
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return {};
    // The size is filled in last, so a picture with a size always has its pixels.
    picture.width = int(image.width);
    picture.height = int(image.height);
    return picture;
}

using hl::testing::ProgramRun;
using hl::testing::slurp;

// A pixel rectangle, bottom-left origin.
struct Area {
    float x, y, w, h;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!xvfb_.installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb_.running()) << xvfb_.problem();
    }

    // The line is built for a shell: env goes in front of the quoted program, and args must bring
    // their own quoting. All runs of a test share one save file inside its temporary directory.
    ProgramRun hatchline(const std::string& args, const std::string& env = "") {
        return hl::testing::runProgram(dir_, env + " '" + std::string(HATCHLINE_EXE) + "' --demo " + args +
                                                 " --save '" + dir_.file("save.db") + "'");
    }

    std::string writeScript(const std::string& name, const std::string& text) {
        const std::string path = dir_.file(name);
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before its path is handed out.
        std::ofstream(path) << text;
        return path;
    }

    /// A screenshot after `frames` frames, with an optional script.
    Picture screenshot(const std::string& name, int frames, const std::string& script = "") {
        const std::string path = dir_.file(name + ".png");
        std::string args = "--screenshot '" + path + "' --frames " + std::to_string(frames);
        // The script is named after the screenshot, so two calls in a test need different names to
        // keep their files apart.
        if (!script.empty()) args += " --script '" + writeScript(name + ".txt", script) + "'";
        ProgramRun run = hatchline(args);
        // GoogleTest's ASSERT macros need a function returning void, so a failed run is only
        // recorded here and the test goes on with whatever picture there is.
        EXPECT_EQ(run.status, 0) << run.err;
        Picture picture = readPng(path);
        EXPECT_EQ(picture.width, 540);
        EXPECT_EQ(picture.height, 960);
        return picture;
    }

    /// Where the game would aim at each object after `seconds`, from a headless dump.
    nlohmann::json screenPoints(double seconds) {
        const std::string dump = dir_.file("dump.json");
        ProgramRun run =
            hatchline("--headless --seconds " + std::to_string(seconds) + " --dump '" + dump + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        const nlohmann::json parsed = nlohmann::json::parse(slurp(dump));
        // Maps each object's path, such as "Board/Slot1", to its [x, y] on the screen. A path that
        // occurs twice keeps the later entry.
        nlohmann::json points;
        for (const auto& o : parsed.at("objects"))
            points[o.at("path").get<std::string>()] = o.at("screen");
        return points;
    }

    // The offsets are in pixels and let a probe step aside from an object's own point.
    static Rgb at(const Picture& p, const nlohmann::json& screen, float dx = 0, float dy = 0) {
        return p.at(screen[0].get<float>() + dx, screen[1].get<float>() + dy);
    }

    // Counts pixels whose summed channel difference exceeds 30. Two missing pictures would compare
    // as equal here, which is why screenshot() checks the size of each one.
    static int differing(const Picture& a, const Picture& b, Area area) {
        int count = 0;
        for (int y = int(area.y); y < int(area.y + area.h); ++y)
            for (int x = int(area.x); x < int(area.x + area.w); ++x) {
                Rgb p = a.at(float(x), float(y)), q = b.at(float(x), float(y));
                count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        return count;
    }

    // All three channels must exceed 220, so a strong single colour such as the sky's blue does
    // not count as lettering.
    static int whitish(const Picture& p, Area area) {
        int count = 0;
        for (int y = int(area.y); y < int(area.y + area.h); ++y)
            for (int x = int(area.x); x < int(area.x + area.w); ++x) {
                Rgb c = p.at(float(x), float(y));
                count += c.r > 220 && c.g > 220 && c.b > 220;
            }
        return count;
    }

    tools::XvfbDisplay xvfb_;
    testing::TempDir dir_;
};

TEST_F(WindowTest, TheDemoSceneShowsItsObjectsWhereTheGameSeesThem) {
    const nlohmann::json points = screenPoints(0.5);
    const Picture shot = screenshot("demo", 30); // the same 30 frames of 1/60 s

    Rgb box = at(shot, points["Box"]);
    EXPECT_GT(box.r, box.g + 50) << "the box is orange";
    EXPECT_GT(box.r, box.b + 100);
    Rgb sphere = at(shot, points["Sphere"]); // it has moved an eighth of a turn
    EXPECT_GT(sphere.b, sphere.r + 60) << "the sphere is blue";
    EXPECT_GT(sphere.b, sphere.g + 30);
    Rgb slot = at(shot, points["Board/Slot1"]);
    EXPECT_GT(slot.g, slot.r + 40) << "an affordable slot is green";
    Rgb middle = at(shot, points["Board/Slot2"]);
    EXPECT_LT(std::abs(middle.r - middle.g), 40) << "the middle slot is grey-brown";
    Rgb sky = shot.at(20, 940);
    EXPECT_GT(sky.b, sky.r + 60) << "sky above the field";

    // The interface: white lettering in the title and on the counter.
    const auto& title = points["Canvas/Title"];
    // The area reaches 200 px to either side of the title's point and 20 px above and below it. A
    // lower bound is enough, since the exact count depends on the font.
    EXPECT_GT(whitish(shot, {title[0].get<float>() - 200, title[1].get<float>() - 20, 400, 40}), 200);
    const auto& counter = points["Canvas/TapLabel"];
    EXPECT_GT(whitish(shot, {counter[0].get<float>() - 80, counter[1].get<float>() - 20, 160, 40}), 100);
}

TEST_F(WindowTest, AScriptedTapOnTheButtonChangesTheLabelAndAHeldPressDarkensIt) {
    const nlohmann::json points = screenPoints(0.5);
    // All three runs last 30 frames, so the demo's own movement is the same in each and only the
    // input can make them differ.
    const Picture before = screenshot("before", 30);
    // The tap comes at 0.2 s of a 0.5 s run, which leaves time for the label to be redrawn before
    // the screenshot.
    const Picture tapped = screenshot("tapped", 30, "at 0.2 tap obj:TapButton\n");
    // A press with no release, so the button is still held when the picture is taken.
    const Picture held = screenshot("held", 30, "at 0.2 down obj:TapButton\n");

    const auto& counter = points["Canvas/TapLabel"];
    const Area label{counter[0].get<float>() - 160, counter[1].get<float>() - 25, 320, 50};
    EXPECT_GT(differing(before, tapped, label), 30) << "'Taps: 0' became 'Taps: 1'";
    const auto& title = points["Canvas/Title"];
    EXPECT_EQ(differing(before, tapped, {title[0].get<float>() - 250, title[1].get<float>() - 25, 500, 50}),
              0)
        << "the rest stays as it was";

    // Left of the button's lettering: its normal blue, then the pressed colour set's tint.
    const auto& button = points["Canvas/TapButton"];
    Rgb normal = at(before, button, -90, 0), pressed = at(held, button, -90, 0);
    EXPECT_GT(normal.b, 200);
    EXPECT_LT(pressed.b, normal.b - 40);
}

TEST_F(WindowTest, WithoutADisplayItSaysSoInOneLineAndExitsWith2) {
    // The env command starts the program with these variables removed, so it cannot find the
    // private X server either.
    ProgramRun run = hatchline("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2);
    // rfind from position 0 tests the beginning only, and whatever follows the stated reason is
    // left open.
    EXPECT_EQ(run.err.rfind("hatchline: cannot open the window: no display", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Starts the simulated network and shows a rewarded video as soon as one is loaded.
class ShowsAnAd : public ComponentBase<ShowsAnAd> {
  public:
    void start() override {
        services().ads().setSdkKey("test-key");
        services().ads().start();
    }
    // Polls once a frame: it waits for the start to finish, requests one ad, then waits until that
    // ad is ready and shows it. The ready check also runs in the frame of the request, so an ad
    // that loads at once is not delayed.
    void update() override {
        AdMediation& ads = services().ads();
        if (!ads.isStarted() || shown_) return;
        if (!requested_) ads.loadRewarded("demo-rewarded");
        requested_ = true;
        if (ads.isRewardedReady("demo-rewarded")) {
            ads.showRewarded("demo-rewarded");
            shown_ = true;
        }
    }

  private:
    // requested_ keeps the load to a single call. shown_ ends the work for good, so no second ad
    // can cover the sky that the test looks for after the close.
    bool requested_ = false, shown_ = false;
};

// Holds nothing but a camera and the ad component, so the sky fills the view when no ad is up.
void adScene(World& world) {
    SceneObject& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    world.createObject("Ads").addComponent<ShowsAnAd>();
}

TEST_F(WindowTest, AShownAdCoversTheScreenUntilItsCloseControlIsPressed) {
    // The ad is on screen from about 1.6 s (0.5 s start, 1 s load); the tap at 2 s closes it.
    const ServiceOverlay::Box close = ServiceOverlay::closeControl(540, 960);
    std::ostringstream script;
    // Aims at the middle of the control, in pixels and not at a named object, as the control
    // belongs to the overlay and not to the scene.
    script << "at 2 tap px " << close.x + close.w / 2 << ' ' << close.y + close.h / 2 << '\n';
    const std::string scriptPath = writeScript("close.txt", script.str());

    // Runs the window inside the test process, because the scene is built here and the demo
    // program does not have it. The flag picks both the script and the screenshot's name, so the
    // two runs keep separate pictures.
    auto run = [&](int frames, bool withScript) {
        RunOptions options;
        options.savePath = dir_.file("ads.db");
        options.screenshotPath = dir_.file(withScript ? "ad-closed.png" : "ad-shown.png");
        options.frames = frames;
        if (withScript) options.scriptPath = scriptPath;
        std::ostringstream out, err;
        EXPECT_EQ(runWindow(options, {adScene}, out, err), 0) << err.str();
        return readPng(options.screenshotPath);
    };

    // At 1/60 s a frame, 110 frames end at about 1.83 s: after the ad appears and before the time
    // of the tap.
    const Picture shown = run(110, false);
    ASSERT_EQ(shown.width, 540) << "no screenshot of the shown ad";
    Rgb centre = shown.at(270, 380);
    // The three channels must average below 90, which the bright sky would not pass.
    EXPECT_LT(centre.r + centre.g + centre.b, 3 * 90) << "a dark ad over the sky";
    EXPECT_GT(whitish(shown, {220, 480, 100, 90}), 150) << "its big 'Ad' label";
    // Looks 8 px in from the control's left edge, at half its height.
    Rgb closeControl = shown.at(close.x + 8, close.y + close.h / 2);
    EXPECT_GT(closeControl.r, 200) << "a light close control";

    // 150 frames end at 2.5 s, half a second after the tap.
    const Picture closed = run(150, true);
    ASSERT_EQ(closed.width, 540) << "no screenshot after the close";
    // The same point that was dark under the ad, so the change can only come from the ad going
    // away.
    Rgb sky = closed.at(270, 380);
    EXPECT_GT(sky.b, sky.r + 60) << "the game's sky again once the ad is closed";
}

} // namespace
} // namespace hl
