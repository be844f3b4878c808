#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, drawn by gl::GlRenderer.
//
// What any window backend (this one, the browser's) supplies to the rest of the front end:
//   1. A current GL context that runs OpenGL ES 3.0 code (GL 3.3 core or WebGL 2), created
//      before GlRenderer::init and kept current on the game thread.
//   2. The drawable size in pixels, read every frame: it is the screen size the game sees
//      (DrawList::width/height, the camera's aspect), whatever the window's point size.
//   3. Pointer events in drawable pixels from the bottom-left corner: left mouse button
//      down/up and moves; touches began/moved/ended/cancelled with small finger ids (the
//      lowest free one); each physical contact once, never a touch also as a mouse click;
//      contacts still down when focus is lost end (touches cancelled, button released).
//   4. present(): show the drawn frame and pace the loop to the target rate (vsync, or a
//      timer where swaps do not wait).
//   5. A quit request; a fullscreen toggle where the platform has one.
//   6. The back key (Escape, a phone's back button) as Key::Back.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"

struct SDL_Window;

namespace hl {

struct WindowOptions {
    std::string title = "Hatchline";
    int width = 540, height = 960; // window size in screen points (portrait phone)
    bool hidden = false;           // never shown: screenshots, tests, benchmarks
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int targetFps = 60; // 0: as fast as it goes
    bool gles = false;  // an OpenGL ES 3.0 context instead: the browser's dialect, natively
    /// Fail when there is no display rather than fall back to SDL's offscreen or dummy
    /// driver (which SDL picks by itself when DISPLAY is unset). Screenshots allow them.
    bool requireDisplay = true;
};

class Window {
  public:
    /// Opens the window and makes its GL context current; null with a message on failure.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events, appending pointer events to `out`; false once quit was asked.
    bool pollEvents(std::vector<PointerEvent>& out);
    /// The back key presses (Escape, a phone's back) of the last poll.
    const std::vector<Key>& keys() const { return keys_; }
    /// The drawable in pixels: the screen the game sees.
    int width() const;
    int height() const;
    /// Shows the frame and waits until the next one is due.
    void present();
    /// Keeps the last frame on screen (nothing drawn, no swap) and waits until the next is due.
    void keepPicture();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool quitRequested() const { return quit_; }
    /// Minimised, hidden or sent to the background (AppLifecycle.h), as of the last poll.
    bool inBackground() const { return inBackground_; }
    /// Sleeps until an event is pending, or `milliseconds` have passed.
    void waitForEvent(int milliseconds);

  private:
    struct State;
    explicit Window(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
    bool fullscreen_ = false;
    bool quit_ = false;
    bool inBackground_ = false;
    std::vector<Key> keys_;
};

} // namespace hl
