#pragma once
// Browser pointer input as the game's PointerEvent: canvas pixels from the bottom-left corner,
// touches with small finger ids (the lowest free one), each contact once. Plain data in, so
// the rules do not depend on the browser's event structs.
#include <vector>

#include "platform/input/PointerEvent.h"

namespace hl {

class WebPointer {
  public:
    enum class Phase { Start, Move, End, Cancel };

    /// The canvas in CSS pixels (as events give positions) and in drawing-buffer pixels.
    void setSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    /// A browser touch (`identifier` is the browser's), at CSS pixels from the canvas's top-left.
    void touch(Phase phase, long identifier, double x, double y, std::vector<PointerEvent>& out);
    /// The primary mouse button and moves, at CSS pixels from the canvas's top-left.
    void mouseDown(double x, double y, std::vector<PointerEvent>& out);
    void mouseUp(double x, double y, std::vector<PointerEvent>& out);
    void mouseMove(double x, double y, std::vector<PointerEvent>& out);
    /// Ends every contact still down (the page lost focus or went hidden): touches are
    /// cancelled and a held button is released where the pointer was last seen.
    void cancelAll(std::vector<PointerEvent>& out);

  private:
    struct Finger {
        long identifier;
        int id;
        float x, y;
    };
    PointerEvent at(PointerEvent::Kind kind, double x, double y) const;
    Finger* find(long identifier);

    double cssWidth_ = 1, cssHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseDown_ = false;
    float lastMouseX_ = 0, lastMouseY_ = 0;
    std::vector<Finger> fingers_;
};

} // namespace hl
