#pragma once
// When a desktop window counts as the app in the background: minimised or hidden, or the
// platform says so (SDL's app events, as on a phone). The game hears it as the services'
// app pause, and no frames run meanwhile, so a minimised level waits for the player.
#include <SDL.h>

#include <optional>

namespace hl {

/// True: `event` sends the app to the background; false: it brings it back; nullopt: neither.
std::optional<bool> backgroundChange(const SDL_Event& event);

} // namespace hl
