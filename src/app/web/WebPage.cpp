/*
 * Calls out from C++ to the page's `hlPage` object, looked up afresh at each call; a hook the page
 * has not defined is skipped, so the game also runs in a bare page. Names and texts cross as UTF-8
 * pointers and become JavaScript strings during the call.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace hl::web {
namespace {

// clang-format off
EM_JS(void, hl_page_call, (const char* what, int number, const char* text), {
  const page = globalThis['hlPage'];
  if (page && page[UTF8ToString(what)]) page[UTF8ToString(what)](number, UTF8ToString(text));
});
// Takes no arguments, so this per-frame call decodes no strings, unlike hl_page_call.
EM_JS(void, hl_page_frame_drawn, (), {
  const page = globalThis['hlPage'];
  if (page && page['frameDrawn']) page['frameDrawn']();
});
// Needs hatchline_flush to stay exported under that name; a second call would add a second
// listener.
EM_JS(void, hl_page_on_leave, (), {
  globalThis.addEventListener('pagehide', function () { Module['_hatchline_flush'](); });
});
// clang-format on

} // namespace

CanvasSize canvasSize() {
    CanvasSize size;
    emscripten_get_element_css_size("#canvas", &size.cssWidth, &size.cssHeight);
    size.ratio = emscripten_get_device_pixel_ratio();
    return size;
}

void firstFrame() {
    hl_page_call("firstFrame", 0, "");
}

void frameDrawn() {
    hl_page_frame_drawn();
}

void sceneShown(int index) {
    hl_page_call("sceneShown", index, "");
}

void showMessage(const std::string& text) {
    hl_page_call("message", 0, text.c_str());
}

void showFailure(const std::string& text) {
    hl_page_call("failure", 0, text.c_str());
}

void flushOnLeave() {
    hl_page_on_leave();
}

} // namespace hl::web
