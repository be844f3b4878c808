#pragma once
// SDL pointer events as the game's PointerEvent: drawable pixels from the bottom-left
// corner, touches with small finger ids, every contact reported once.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/input/PointerEvent.h"

namespace hl {

class PointerTranslator {
  public:
    /// Window size in SDL's coordinates and the drawable's in pixels (they differ on high-DPI screens).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Appends what `event` means for the pointer, if anything.
    void translate(const SDL_Event& event, std::vector<PointerEvent>& out);
    /// Ends every contact still down (the window lost focus): touches are cancelled and a
    /// held mouse button is released where the pointer was last seen.
    void cancelAll(std::vector<PointerEvent>& out);

  private:
    PointerEvent mouse(PointerEvent::Kind kind, int x, int y) const;
    PointerEvent touch(PointerEvent::Kind kind, const SDL_TouchFingerEvent& finger, int fingerId) const;
    int addFinger(SDL_FingerID finger);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    bool mouseDown_ = false;
    float lastMouseX_ = 0, lastMouseY_ = 0;
    struct Finger {
        int id; // ours: the lowest id free when it touched down
        float x, y;
    };
    std::unordered_map<SDL_FingerID, Finger> fingers_;
};

} // namespace hl
