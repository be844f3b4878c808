/*
 * Classifies one SDL event by its type alone and keeps no state, so repeated events repeat their
 * answer.
 */
#include "app/window/AppLifecycle.h"

namespace hl {

std::optional<bool> backgroundChange(const SDL_Event& event) {
    switch (event.type) {
    // Both notices answer true, so one trip to the background can report it twice.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return false;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace hl
