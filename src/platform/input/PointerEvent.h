#pragma once
// One raw pointer event as a front end or a test feeds it into the input queue.

namespace hl {

struct PointerEvent {
    enum class Kind { MouseDown, MouseUp, MouseMove, TouchBegan, TouchMoved, TouchEnded, TouchCancelled };
    Kind kind = Kind::MouseMove;
    float x = 0, y = 0; // pixels from the bottom-left corner of the screen
    int fingerId = 0;   // touches only
};

} // namespace hl
