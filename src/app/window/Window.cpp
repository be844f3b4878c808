/*
 * Opens an SDL window with an OpenGL context, turns SDL's event queue into pointer events and
 * keys, and holds the frame rate. The SDL objects live in State, whose destructor also cleans up
 * when opening fails halfway. Each frame the caller polls events, then calls present if it drew a
 * picture or keepPicture if it did not; both go through the FramePacer, so either way the frame
 * takes its time.
 */
#include "app/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/window/AppLifecycle.h"
#include "app/window/PointerTranslator.h"

namespace hl {

namespace {

using Clock = std::chrono::steady_clock;

// Paces frames by the clock when swaps do not wait for the display (no vsync, or a
// virtual display that ignores it), keeping the overshoot so the rate does not drift.
class FramePacer {
  public:
    // A target of 0 or less gives a zero period, which turns pacing off. 60 gives about 16.7 ms,
    // timed by the clock from the first frame if vsync was not obtained.
    void start(int targetFps, bool vsyncRequested) {
        period_ =
            targetFps > 0 ? std::chrono::duration<double>(1.0 / targetFps) : std::chrono::duration<double>(0);
        byTimer_ = targetFps > 0 && !vsyncRequested;
        last_ = Clock::now();
        next_ = last_;
    }

    // With vsync, the first 30 swaps are a trial: at 60 fps one that comes less than 8.3 ms after
    // the last counts as fast, and more than 15 of those switch to the timer for good. Otherwise
    // the display keeps the pace and this never sleeps.
    void afterSwap() {
        if (period_.count() <= 0) return;
        auto now = Clock::now();
        // Swaps that come back much faster than a frame show the display is not pacing us.
        if (!byTimer_ && probed_ < kProbeFrames) {
            if (now - last_ < period_ / 2) ++fastSwaps_;
            if (++probed_ == kProbeFrames && fastSwaps_ > kProbeFrames / 2) {
                byTimer_ = true;
                // next_ has stood still since start, so the schedule begins at this swap.
                next_ = now;
            }
        }
        last_ = now;
        if (byTimer_) sleepToNext(now);
    }

    // A frame without a swap: nothing waits for the display, so the clock paces it.
    void withoutSwap() {
        if (period_.count() <= 0) return;
        if (byTimer_) return sleepToNext(Clock::now());
        // Counts from the end of the last frame, so a frame that already used up its period does
        // not sleep. The trial does not count it, as it says nothing about the display.
        std::this_thread::sleep_until(last_ + step());
        last_ = Clock::now();
    }

  private:
    Clock::duration step() const { return std::chrono::duration_cast<Clock::duration>(period_); }
    void sleepToNext(Clock::time_point now) {
        // Steps from the planned time, not from now, so waking late shortens the next wait. With
        // 10 ms steps and a frame due at 110, arriving at 115 keeps 110 and the next is due at
        // 120; arriving at 125 is over a step late, so the schedule restarts at 125.
        next_ += step();
        if (next_ < now - step()) next_ = now; // fell behind: no catch-up burst
        if (next_ > now) std::this_thread::sleep_until(next_);
    }

    static constexpr int kProbeFrames = 30;
    std::chrono::duration<double> period_{0};
    bool byTimer_ = false;
    int probed_ = 0, fastSwaps_ = 0;
    Clock::time_point last_, next_;
};

} // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PointerTranslator pointer;
    FramePacer pacer;

    // The context goes before its window and the video subsystem last. Either pointer may be null
    // after a failed open.
    ~State() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void updateSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        pointer.setSizes(ww, wh, dw, dh);
    }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    // The message is built before the return destroys state, so SDL's error is read ahead of the
    // clean-up calls that could replace it.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Touches arrive as finger events only; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse copies, finger events made from the mouse, are off for the same reason.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a Wayland display, probing for one only prints libwayland's complaint.
    if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once the subsystem is up, because its destructor always quits it. From here on
    // every early return cleans up by itself.
    auto state = std::make_unique<State>();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver named in the environment is accepted even if it shows nothing; only SDL's own
    // fallback to one counts as having no display.
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (options.requireDisplay && !chosen && (driver == "offscreen" || driver == "dummy")) {
        if (error) *error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!state->window) return fail("cannot open the window");
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context)
        return fail(options.gles ? "cannot create an OpenGL ES 3.0 context"
                                 : "cannot create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(state->window, state->context);
    // Needs the context made current above. No target rate means no vsync either, and if SDL
    // refuses the interval the pacer uses its timer.
    bool vsync = options.vsync && options.targetFps > 0 && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    state->pacer.start(options.targetFps, vsync);
    state->updateSizes();

    std::unique_ptr<Window> window(new Window(std::move(state)));
    window->fullscreen_ = options.fullscreen;
    return window;
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Window::~Window() = default;

// In drawable pixels, not window coordinates, and asked afresh on each call so it follows a
// resize.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

// The flag changes only if SDL agrees, so the next toggle starts from the real state.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(state_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    state_->updateSizes();
}

// Appends to out without clearing it, while keys_ holds only the presses of this call. Once a quit
// has arrived, this and every later call return false.
bool Window::pollEvents(std::vector<PointerEvent>& out) {
    SDL_Event event;
    keys_.clear();
    // Pointer positions are scaled by these sizes, so they are refreshed before the first event is
    // translated.
    state_->updateSizes();
    while (SDL_PollEvent(&event)) {
        if (std::optional<bool> away = backgroundChange(event)) inBackground_ = *away;
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            // Holding the keys sends repeats, which are ignored below; otherwise the window would
            // flip in and out of fullscreen.
            bool altEnter = key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT);
            if (!event.key.repeat && (key.scancode == SDL_SCANCODE_F11 || altEnter))
                setFullscreen(!fullscreen_);
            const bool back = key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK;
            if (!event.key.repeat && back) keys_.push_back(Key::Back);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state_->pointer.cancelAll(out);
            // Pointer events later in this same loop already need the new size.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) state_->updateSizes();
            break;
        default:
            state_->pointer.translate(event, out);
            break;
        }
    }
    return !quit_;
}

void Window::waitForEvent(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next pollEvents still gets
    // it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::present() {
    // Swap first, then wait, so the finished picture is not held back by the pacing.
    SDL_GL_SwapWindow(state_->window);
    state_->pacer.afterSwap();
}

void Window::keepPicture() {
    state_->pacer.withoutSwap();
}

} // namespace hl
