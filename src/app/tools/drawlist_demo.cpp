// Shows the showcase or stress DrawList in a window, or writes it to a PNG.
//   drawlist_demo [--scene showcase|stress] [--size WxH] [--hidden] [--screenshot PATH]
//                 [--time SECONDS] [--shapes N] [--labels N] [--samples N]
//                 [--crop X,Y,W,H --zoom N]   (screenshot detail, top-left origin, enlarged)
//                 [--frames N]                (stop after N frames and print the frame rate)
// Interactive: pointer events leave dots (touches in orange), F11 or Alt+Enter toggles
// fullscreen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/gl/GlRenderer.h"
#include "app/gl/PngWriter.h"
#include "app/tools/DemoScenes.h"
#include "app/window/Window.h"

namespace {

// The defaults double as switches: an empty `screenshot` means a window, a crop width or height of
// 0 means the whole image, and `frames` 0 means no limit. `samples` is handed to the renderer
// unchanged, including the -1.
struct Args {
    std::string scene = "showcase", screenshot;
    int width = 540, height = 960, shapes = 500, labels = 50, samples = -1;
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0, zoom = 1, frames = 0;
    bool hidden = false;
    float time = 0.5f;
};

// Returns false for an unknown option, a missing value, a malformed size or crop, or an unknown
// scene; main() then prints the usage. Later options override earlier ones.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves `i` on to the value, so the loop doesn't read it again as an option. It is called
        // only after the name has matched, and its nullptr for a missing value makes the condition
        // fail and ends in the final else.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--hidden") {
            a.hidden = true;
        } else if ((arg == "--scene" || arg == "--screenshot" || arg == "--size" || arg == "--time" ||
                    arg == "--shapes" || arg == "--labels" || arg == "--samples" || arg == "--crop" ||
                    arg == "--zoom" || arg == "--frames") &&
                   (v = value())) {
            if (arg == "--scene") a.scene = v;
            if (arg == "--screenshot") a.screenshot = v;
            if (arg == "--size" && std::sscanf(v, "%dx%d", &a.width, &a.height) != 2) return false;
            if (arg == "--time") a.time = std::strtof(v, nullptr);
            // atoi() turns text that is no number into 0, so "--shapes abc" gives a scene without
            // shapes and not a usage message.
            if (arg == "--shapes") a.shapes = std::atoi(v);
            if (arg == "--labels") a.labels = std::atoi(v);
            if (arg == "--samples") a.samples = std::atoi(v);
            // detail() divides by the zoom, so it must be at least 1.
            if (arg == "--zoom") a.zoom = std::max(1, std::atoi(v));
            if (arg == "--frames") a.frames = std::max(0, std::atoi(v));
            if (arg == "--crop" && std::sscanf(v, "%d,%d,%d,%d", &a.cropX, &a.cropY, &a.cropW, &a.cropH) != 4)
                return false;
        } else {
            return false;
        }
    }
    return a.scene == "showcase" || a.scene == "stress";
}

// A nearest-neighbour enlargement of part of the image, to judge edges and glyphs.
hl::gl::RgbaImage detail(const hl::gl::RgbaImage& image, const Args& a) {
    if (a.cropW <= 0 || a.cropH <= 0) return image;
    hl::gl::RgbaImage out;
    out.width = a.cropW * a.zoom;
    out.height = a.cropH * a.zoom;
    // Four bytes per pixel. The casts come before the multiplication so that a large enlargement
    // isn't computed in int.
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Integer division repeats each source pixel `zoom` times: with cropX 100 and zoom 4,
            // output columns 0 to 3 read column 100 and column 4 reads 101. The clamp repeats the
            // border pixels where the crop reaches past the image.
            int sx = std::clamp(a.cropX + x / a.zoom, 0, image.width - 1);
            int sy = std::clamp(a.cropY + y / a.zoom, 0, image.height - 1);
            std::memcpy(&out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4], image.at(sx, sy), 4);
        }
    return out;
}

} // namespace

// Opens the window, then initialises the renderer, and either writes one picture or runs the frame
// loop. The exit code is 2 for bad arguments, 1 when window, renderer or file fails, and 0
// otherwise.
int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: drawlist_demo [--scene showcase|stress] [--size WxH] [--hidden] "
                             "[--screenshot PATH] [--time S] [--shapes N] [--labels N] [--samples N] "
                             "[--crop X,Y,W,H --zoom N] [--frames N]\n");
        return 2;
    }
    hl::WindowOptions options;
    options.width = args.width;
    options.height = args.height;
    // A screenshot run never needs to be seen, so it hides the window even without "--hidden".
    options.hidden = args.hidden || !args.screenshot.empty();
    std::string error;
    auto window = hl::Window::open(options, &error);
    if (!window) {
        std::fprintf(stderr, "drawlist_demo: %s\n", error.c_str());
        return 1;
    }
    hl::gl::RendererOptions rendererOptions;
    rendererOptions.samples = args.samples;
    hl::gl::GlRenderer renderer(rendererOptions);
    if (!renderer.init(&error)) {
        std::fprintf(stderr, "drawlist_demo: %s\n", error.c_str());
        return 1;
    }
    // The size is read from the window on each call, so a resized or fullscreen window gets a list
    // laid out for its new size.
    auto build = [&](float t) {
        int w = window->width(), h = window->height();
        return args.scene == "stress" ? hl::demo::stress(w, h, args.shapes, args.labels, t)
                                      : hl::demo::showcase(w, h, t);
    };

    if (!args.screenshot.empty()) {
        // The pixels are read straight after drawing, without present(). The scene time is exactly
        // `--time`, so repeated runs describe the same scene.
        renderer.draw(build(args.time));
        if (!hl::gl::writePng(args.screenshot, detail(renderer.readPixels(), args), &error)) {
            std::fprintf(stderr, "drawlist_demo: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    struct Dot {
        float x, y;
        bool touch;
    };
    std::vector<Dot> dots;
    std::vector<hl::PointerEvent> events;
    auto start = std::chrono::steady_clock::now();
    // With `frames` 0 the loop ends only when pollEvents() returns false.
    for (int frame = 0; args.frames == 0 || frame < args.frames; ++frame) {
        events.clear();
        if (!window->pollEvents(events)) break;
        for (const auto& e : events) {
            // Any kind other than the three mouse kinds counts as a touch, so a kind added to
            // PointerEvent later would be drawn in orange too.
            bool touch = e.kind != hl::PointerEvent::Kind::MouseDown &&
                         e.kind != hl::PointerEvent::Kind::MouseUp &&
                         e.kind != hl::PointerEvent::Kind::MouseMove;
            // Mouse movement leaves no dot; presses, releases and all touch events do.
            if (e.kind != hl::PointerEvent::Kind::MouseMove) dots.push_back({e.x, e.y, touch});
        }
        // Drops the oldest dots and keeps the latest 64, so a long session doesn't make the list
        // grow without end.
        if (dots.size() > 64) dots.erase(dots.begin(), dots.end() - 64);
        float t = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        // The animation starts at `--time` and runs on from there in real seconds.
        hl::DrawList list = build(args.time + t);
        for (const Dot& d : dots) {
            hl::UiDraw dot;
            // Shifting by half of the 16 unit box centres the dot on the pointer.
            dot.x = d.x - 8, dot.y = d.y - 8, dot.w = 16, dot.h = 16;
            dot.sprite = hl::SpriteShape::Circle;
            dot.color = d.touch ? hl::Color::bytes(255, 140, 0) : hl::Color::bytes(255, 0, 120);
            // The list is rebuilt for each frame, so the dots are added again each time, behind
            // the hud's entries in the same list.
            list.screenUi.push_back(dot);
        }
        renderer.draw(list);
        window->present();
    }
    if (args.frames > 0) {
        float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d frames in %.2f s: %.1f fps (%s)\n", args.frames, seconds,
                    static_cast<float>(args.frames) / seconds, renderer.contextDescription().c_str());
    }
    return 0;
}
