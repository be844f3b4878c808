// When the window counts as the app in the background, and the window keeping that state from
// the events it polls.
#include <gtest/gtest.h>

#include <vector>

#include "app/tools/XvfbDisplay.h"
#include "app/window/AppLifecycle.h"
#include "app/window/Window.h"

namespace hl {
namespace {

// Zeroed apart from the type and the window event code, so a check can depend on those two alone.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(AppLifecycle, MinimisingHidingOrThePlatformSendTheAppAwayAndRestoringBringsItBack) {
    struct Case {
        SDL_Event event;
        // Three answers: true for going away, false for coming back, and empty for an event that
        // must leave the state as it is.
        std::optional<bool> away;
    };
    for (const Case& c :
         {Case{windowEvent(SDL_WINDOWEVENT_MINIMIZED), true}, Case{windowEvent(SDL_WINDOWEVENT_HIDDEN), true},
          Case{appEvent(SDL_APP_WILLENTERBACKGROUND), true}, Case{appEvent(SDL_APP_DIDENTERBACKGROUND), true},
          Case{windowEvent(SDL_WINDOWEVENT_RESTORED), false},
          Case{windowEvent(SDL_WINDOWEVENT_MAXIMIZED), false},
          Case{windowEvent(SDL_WINDOWEVENT_SHOWN), false}, Case{appEvent(SDL_APP_DIDENTERFOREGROUND), false},
          // Losing focus is not going away: the game shows beside other windows.
          Case{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
          Case{windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
          Case{appEvent(SDL_MOUSEMOTION), std::nullopt}}) {
        // All cases share one expectation, so the trace names the failing one. Window events have
        // the same type and are told apart by their inner code.
        SCOPED_TRACE(c.event.type == SDL_WINDOWEVENT ? "window event " + std::to_string(c.event.window.event)
                                                     : "event " + std::to_string(c.event.type));
        EXPECT_EQ(backgroundChange(c.event), c.away);
    }
}

TEST(AppLifecycle, TheWindowKeepsWhetherItIsAwayFromTheEventsItPolls) {
    tools::XvfbDisplay xvfb;
    if (!xvfb.installed()) GTEST_SKIP() << "Xvfb is not installed";
    // A missing Xvfb skips the test, but one that is installed and doesn't start fails it.
    ASSERT_TRUE(xvfb.running()) << xvfb.problem();
    WindowOptions options;
    options.hidden = true;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = Window::open(options, &error);
    ASSERT_TRUE(window) << error;
    std::vector<PointerEvent> pointer;
    // Handles whatever opening the window queued before the starting state is checked. A window
    // opened hidden must still not count as away.
    window->pollEvents(pointer);
    EXPECT_FALSE(window->inBackground());
    // The order matters: losing focus comes while the window is minimised and must keep it away,
    // which shows that an unrelated event doesn't reset the state.
    for (auto [what, away] :
         {std::pair{SDL_WINDOWEVENT_MINIMIZED, true}, std::pair{SDL_WINDOWEVENT_FOCUS_LOST, true},
          std::pair{SDL_WINDOWEVENT_RESTORED, false}}) {
        SDL_Event e = windowEvent(static_cast<Uint8>(what));
        // SDL returns 1 only when the event was queued; 0 means a filter dropped it, and the poll
        // below would then prove nothing.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->pollEvents(pointer);
        EXPECT_EQ(window->inBackground(), away) << "after window event " << what;
    }
}

} // namespace
} // namespace hl
