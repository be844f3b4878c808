#pragma once
// What a front end sends when its input goes away (the window hidden, the tab left): every held
// touch cancelled, so a carry is kept, and a held mouse button released where it was last seen.
#include <algorithm>
#include <vector>

#include "platform/input/PointerEvent.h"

namespace hl {

/// A touch a front end holds: its finger id in the game and its last position.
struct HeldTouch {
    int id;
    float x, y;
};

/// Appends the cancellation of `touches` (in finger id order) and, if `mouseDown`, a mouse-up
/// at (mouseX, mouseY).
inline void appendCancellation(std::vector<HeldTouch> touches, bool mouseDown, float mouseX, float mouseY,
                               std::vector<PointerEvent>& out) {
    std::sort(touches.begin(), touches.end(),
              [](const HeldTouch& a, const HeldTouch& b) { return a.id < b.id; });
    for (const HeldTouch& touch : touches) {
        PointerEvent e;
        e.kind = PointerEvent::Kind::TouchCancelled;
        e.x = touch.x, e.y = touch.y;
        e.fingerId = touch.id;
        out.push_back(e);
    }
    if (mouseDown) {
        PointerEvent e;
        e.kind = PointerEvent::Kind::MouseUp;
        e.x = mouseX, e.y = mouseY;
        out.push_back(e);
    }
}

} // namespace hl
