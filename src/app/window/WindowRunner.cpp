#include "app/window/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/gl/GlRenderer.h"
#include "app/gl/PngWriter.h"
#include "app/runner/RunLoop.h"
#include "app/window/PipelineWarmup.h"
#include "app/window/SdlAudio.h"
#include "app/window/ServiceOverlay.h"
#include "app/window/Window.h"
#include "platform/audio/Audio.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace hl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTargetFps = 60;
// How long the loop sleeps at a time while the app is in the background.
constexpr int kBackgroundWaitMs = 100;

// One window, one renderer, one world: what each frame does with them.
struct Frontend {
    std::unique_ptr<Window> window;
    std::unique_ptr<gl::GlRenderer> renderer; // destroyed before the window's context
    World world;
    ServiceOverlay overlay;
    DrawList list;
    std::vector<DrawList> warmups = pipelineWarmupLists();
    std::vector<PointerEvent> events;
    // The script's input meets the ad the way the window's does.
    InputFilter filter = [this](std::vector<PointerEvent>& scripted) { overlay.route(world, scripted); };

    ~Frontend() { renderer.reset(); }

    /// Events into the world's input queue (or the ad's), the screen the game sees set.
    bool pollInput(bool feedPointer) {
        events.clear();
        const bool open = window->pollEvents(events);
        if (Services* services = world.staticsIfAny<Services>()) {
            services->setAppPaused(window->inBackground());
            // The player closes ads here, with the overlay's close control.
            if (SimulatedAdNetwork* ads = services->simulatedAds()) ads->config().autoCloseSeconds = -1;
        }
        world.setScreenSize(window->width(), window->height());
        if (!feedPointer) events.clear();
        overlay.route(world, events);
        for (const PointerEvent& e : events)
            world.input().push(e);
        // An ad on screen keeps the back key too: it is closed with its own control.
        if (feedPointer && !overlay.adOnScreen(world))
            for (Key key : window->keys())
                world.input().pushKey(key);
        return open;
    }

    /// From the second frame on (the first shows as soon as it can), one warm-up list a frame.
    void warmUp(std::uint64_t frame) {
        if (frame < 2 || warmups.empty()) return;
        DrawList& warmup = warmups.back();
        warmup.width = window->width();
        warmup.height = window->height();
        renderer->draw(warmup);
        warmups.pop_back();
    }

    void draw() {
        buildDrawList(world, list);
        // The drawable can change between the frame and now (a resize while stepping).
        list.width = window->width();
        list.height = window->height();
        overlay.decorate(world, list);
        renderer->draw(list);
    }
};

} // namespace

int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList) {
    return runWindow(options, std::move(buildList), std::cout, std::cerr);
}

int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
              std::ostream& err, const WindowHooks& hooks) {
    auto shown = [&](std::uint64_t frames) {
        if (hooks.frameShown) hooks.frameShown(frames);
    };
    const bool screenshot = !options.screenshotPath.empty();
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    // A screenshot run draws as fast as it can into a window nobody sees.
    windowOptions.hidden = screenshot;
    windowOptions.vsync = !screenshot;
    windowOptions.targetFps = screenshot ? 0 : kTargetFps;
    windowOptions.requireDisplay = !screenshot;

    Frontend f;
    std::string error;
    f.window = Window::open(windowOptions, &error);
    if (!f.window) {
        err << "hatchline: cannot open the window: " << error << "; --headless runs without one\n";
        return 2;
    }
    f.renderer = std::make_unique<gl::GlRenderer>();
    if (!f.renderer->init(&error)) {
        err << "hatchline: the renderer cannot start: " << error << '\n';
        return 2;
    }

    // The game sees the drawable, which on a high-DPI screen is larger than the window.
    RunOptions sessionOptions = options;
    sessionOptions.width = f.window->width();
    sessionOptions.height = f.window->height();
    f.world.time().targetFrameRate = screenshot ? options.fps : kTargetFps;
    // A screenshot is silent; without a sound device the game plays on silently.
    if (!screenshot) {
        if (std::unique_ptr<AudioBackend> sound = openSdlAudio(&error))
            Audio::of(f.world).setBackend(std::move(sound));
        else
            f.world.console().debug("audio: no sound device (" + error + "); playing silently");
    }
    RunLoop loop(f.world, sessionOptions);
    loop.setBeforeFrame(hooks.beforeFrame);

    if (loop.start(std::move(buildList))) {
        if (screenshot) {
            // Fixed steps as headless runs take, so a screenshot (and its script) repeats exactly.
            const int frames = std::max(options.frames, 1);
            const double delta = 1.0 / options.fps;
            bool ran = true;
            for (int i = 0; i < frames && ran; ++i) {
                f.pollInput(false);
                ran = loop.frame(static_cast<double>(i) * delta, static_cast<float>(delta), f.filter);
                if (ran) f.draw();
                if (ran && i + 1 < frames) {
                    f.window->present();
                    shown(loop.frames());
                }
            }
            if (ran) {
                // The back buffer, read before the swap that would leave it undefined.
                const gl::RgbaImage image = f.renderer->readPixels();
                shown(loop.frames());
                if (!gl::writePng(options.screenshotPath, image, &error)) {
                    loop.end(err);
                    err << "hatchline: " << error << '\n';
                    return 1;
                }
                out << "hatchline: screenshot " << options.screenshotPath << " after " << loop.frames()
                    << " frames at " << f.list.width << "x" << f.list.height << '\n';
            }
        } else {
            auto last = Clock::now();
            double runnerTime = 0;
            float delta = 1.f / kTargetFps;
            while (f.pollInput(true)) {
                if (f.window->inBackground()) {
                    // Away: no frames, and no catching up on the way back.
                    f.window->waitForEvent(kBackgroundWaitMs);
                    last = Clock::now();
                    continue;
                }
                const int loads = f.world.sceneLoads();
                if (!loop.frame(runnerTime, delta, f.filter)) break;
                // Building a scene and drawing its first frame (uploads, pictures) do not fit
                // in one frame together: the frame that built it keeps the last picture on
                // screen, without drawing it again.
                const bool loaded = f.world.sceneLoads() != loads;
                if (!loaded) {
                    f.warmUp(loop.frames());
                    f.draw();
                }
                if (hooks.frameDrawn) hooks.frameDrawn(loop.frames());
                if (loaded)
                    f.window->keepPicture();
                else
                    f.window->present();
                shown(loop.frames());
                runnerTime += delta;
                const auto now = Clock::now();
                // Real time, but a stall (a dragged window, a debugger) is not replayed at once.
                delta = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f,
                                   f.world.time().maximumDeltaTime);
                last = now;
            }
        }
    }
    return loop.end(err);
}

} // namespace hl
