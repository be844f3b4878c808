// `hatchline` in the browser: the same build list and run loop as the window, drawn by the GL
// renderer on WebGL 2, one frame per animation frame. The page passes the flags as arguments.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoPlayer.h"
#include "app/gl/GlRenderer.h"
#include "app/runner/Dump.h"
#include "app/runner/Options.h"
#include "app/runner/RunLoop.h"
#include "app/web/WebAudio.h"
#include "app/web/WebPage.h"
#include "app/web/WebPointer.h"
#include "app/window/ServiceOverlay.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SaveRules.h"
#include "platform/audio/Audio.h"
#include "platform/console/Console.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr int kTargetFps = 60;
// The browser's save, under the same name wherever the page is served from.
constexpr const char* kSaveName = "hatchline/save.db";

struct WebApp {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<hl::gl::GlRenderer> renderer;
    hl::World world;
    std::unique_ptr<hl::RunLoop> loop; // made once the canvas's size is known
    hl::ServiceOverlay overlay;
    hl::DrawList list;
    hl::WebPointer pointer;
    std::vector<hl::PointerEvent> events;
    hl::InputFilter filter = [this](std::vector<hl::PointerEvent>& scripted) {
        overlay.route(world, scripted);
    };
    int width = 0, height = 0;
    double last = 0;
    double runnerTime = 0;
    bool hidden = false;
    bool shown = false;
    int sceneShown = -1;
    bool stopped = false;
};

WebApp* app = nullptr;

// The drawing buffer follows the canvas's CSS size at the screen's pixel ratio.
void fitCanvas(WebApp& a) {
    const hl::web::CanvasSize size = hl::web::canvasSize();
    const int w = std::max(1, static_cast<int>(std::lround(size.cssWidth * size.ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(size.cssHeight * size.ratio)));
    if (w != a.width || h != a.height) {
        emscripten_set_canvas_element_size("#canvas", w, h);
        a.width = w;
        a.height = h;
    }
    a.pointer.setSizes(size.cssWidth, size.cssHeight, w, h);
}

void setPaused(WebApp& a, bool paused) {
    if (hl::Services* services = a.world.staticsIfAny<hl::Services>()) services->setAppPaused(paused);
}

void stop(WebApp& a) {
    if (a.stopped) return;
    a.stopped = true;
    emscripten_cancel_main_loop();
    std::ostringstream err;
    const int status = a.loop->end(err);
    std::cerr << err.str();
    if (status != 0) hl::web::showFailure(err.str().empty() ? "The game stopped." : err.str());
}

void frame(void*) {
    WebApp& a = *app;
    if (a.hidden || a.stopped) return;
    const double now = emscripten_get_now() / 1000.0;
    // Real time, but a stall (a slow tab, a debugger) is not replayed at once.
    const float delta = std::clamp(static_cast<float>(now - a.last), 0.f, a.world.time().maximumDeltaTime);
    a.last = now;
    fitCanvas(a);
    setPaused(a, false);
    a.world.setScreenSize(a.width, a.height);
    a.overlay.route(a.world, a.events);
    for (const hl::PointerEvent& e : a.events)
        a.world.input().push(e);
    a.events.clear();
    if (!a.loop->frame(a.runnerTime, delta, a.filter)) return stop(a);
    a.runnerTime += delta;
    hl::buildDrawList(a.world, a.list);
    a.list.width = a.width;
    a.list.height = a.height;
    a.overlay.decorate(a.world, a.list);
    a.renderer->draw(a.list);
    hl::web::frameDrawn();
    if (!a.shown) {
        a.shown = true;
        hl::web::firstFrame();
    }
    if (a.world.activeSceneIndex() != a.sceneShown) {
        a.sceneShown = a.world.activeSceneIndex();
        hl::web::sceneShown(a.sceneShown);
    }
}

void flushSave() {
    if (app) app->world.store().flush();
}

// Away (another tab, the phone's home screen): the services hear the app pause, contacts end,
// the save is written, and no frames run until the page is back.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    WebApp& a = *app;
    const bool hidden = e->hidden != 0;
    if (hidden == a.hidden) return EM_FALSE;
    a.hidden = hidden;
    if (hidden) {
        a.pointer.cancelAll(a.events);
        setPaused(a, true);
        flushSave();
    } else {
        a.last = emscripten_get_now() / 1000.0;
    }
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    app->pointer.cancelAll(app->events);
    return EM_FALSE;
}

// Handled touches are not also reported as mouse clicks (the callback's true prevents them).
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    using Phase = hl::WebPointer::Phase;
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Start
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                        : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::End
                                                             : Phase::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        app->pointer.touch(phase, t.identifier, t.targetX, t.targetY, app->events);
    }
    return EM_TRUE;
}

// The canvas's top-left in the page, for mouse positions seen on the whole window.
// clang-format off
EM_JS(void, hl_canvas_origin, (double* x, double* y), {
    const r = document.getElementById('canvas').getBoundingClientRect();
    HEAPF64[x >> 3] = r.left;
    HEAPF64[y >> 3] = r.top;
});
// clang-format on

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0) return EM_FALSE;
    double left = 0, top = 0;
    hl_canvas_origin(&left, &top);
    const double x = e->clientX - left, y = e->clientY - top;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        app->pointer.mouseDown(x, y, app->events);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        app->pointer.mouseUp(x, y, app->events);
    else
        app->pointer.mouseMove(x, y, app->events);
    return EM_FALSE;
}

void listen() {
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, onMouse);
    // Moves and the release are followed outside the canvas too, so a drag never sticks.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
    hl::web::flushOnLeave();
}

// The browser hides the GL renderer's name unless asked for it.
// clang-format off
EM_JS(int, hl_software_webgl, (), {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return ["SwiftShader", "llvmpipe", "softpipe"].some(function (n) { return name.indexOf(n) >= 0; }) ? 1 : 0;
});
// clang-format on

bool openContext(WebApp& a, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // The browser multisamples the canvas itself (the renderer's own target could not be
    // resolved into it); a software rasteriser would lose a third of its frame rate to it.
    attributes.antialias = hl_software_webgl() ? EM_FALSE : EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    a.context = emscripten_webgl_create_context("#canvas", &attributes);
    if (a.context <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(a.context);
    return true;
}

int fail(const std::string& line) {
    std::fprintf(stderr, "hatchline: %s\n", line.c_str());
    hl::web::showFailure(line);
    return 1;
}

} // namespace

extern "C" {

/// The dump (docs/runner.md) of the running game, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* hatchline_dump() {
    static std::string text;
    text = app && app->loop ? hl::dumpJson(app->world, app->loop->frames()).dump() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void hatchline_flush() {
    flushSave();
}

} // extern "C"

int main(int argc, char** argv) {
    const hl::ParsedOptions parsed = hl::parseOptions(argc, argv);
    if (!parsed.ok()) return fail(parsed.error);
    hl::RunOptions options = parsed.options;
    if (options.headless || options.demo || !options.screenshotPath.empty())
        return fail("the browser runs the game only (no --headless, --demo or --screenshot)");
    if (options.savePath.empty()) options.savePath = kSaveName;
    options.saveRules = hatchline::saveRules();

    hatchline::LevelDataResult levels = hatchline::loadLevelData(hatchline::contentDir() / "levels.json");
    if (!levels) return fail(levels.error);
    auto data = std::make_shared<const hatchline::LevelData>(std::move(*levels.data));

    app = new WebApp;
    WebApp& a = *app;
    // A save set aside is news for the player, not only for the browser's console.
    a.world.console().setSink([](const hl::LogLine& line) {
        if (line.level == hl::LogLevel::Error && line.text.rfind("store:", 0) == 0)
            hl::web::showMessage(line.text);
    });
    std::string error;
    if (!openContext(a, error)) return fail(error);
    hl::gl::RendererOptions rendering;
    rendering.samples = 0;
    a.renderer = std::make_unique<hl::gl::GlRenderer>(rendering);
    if (!a.renderer->init(&error)) return fail("the renderer cannot start: " + error);
    fitCanvas(a);
    a.world.time().targetFrameRate = kTargetFps;
    // Without WebAudio the game plays on silently.
    if (std::unique_ptr<hl::AudioBackend> sound = hl::web::openWebAudio())
        hl::Audio::of(a.world).setBackend(std::move(sound));
    // The session starts at the canvas's size, as the window's starts at its drawable.
    options.width = a.width;
    options.height = a.height;
    a.loop = std::make_unique<hl::RunLoop>(a.world, options);
    if (options.autoplay) {
        auto player = std::make_shared<hatchline::autoplay::AutoPlayer>();
        a.loop->setBeforeFrame([player](hl::World& world, hl::ScriptPlayer& script, double now) {
            player->beforeFrame(world, script, now);
        });
    }
    if (!a.loop->start(hatchline::gameBuildList(data))) {
        std::ostringstream err;
        a.loop->end(err);
        return fail(err.str());
    }
    listen();
    a.last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
    return 0;
}
