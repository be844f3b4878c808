/*
 * Turns browser touches and mouse events into PointerEvents, appended to the caller's list in the
 * order they arrive. Each position goes through at(), which uses the sizes last given to setSizes,
 * so those must be set before the first event. A touch stays in fingers_ from its start to its end
 * or cancel, and cancelAll empties that list and the mouse state together.
 */
#include "app/web/WebPointer.h"
#include "platform/input/PointerCancel.h"

#include <algorithm>

namespace hl {

void WebPointer::setSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    // At least 1, since at() divides by the CSS sizes.
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

PointerEvent WebPointer::at(PointerEvent::Kind kind, double x, double y) const {
    PointerEvent e;
    e.kind = kind;
    e.x = static_cast<float>(x * pixelWidth_ / cssWidth_);
    // Flips y: 100 CSS pixels down a canvas 400 high with an 800-pixel buffer gives 800 - 200 =
    // 600.
    e.y = static_cast<float>(pixelHeight_ - y * pixelHeight_ / cssHeight_);
    return e;
}

WebPointer::Finger* WebPointer::find(long identifier) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.identifier == identifier; });
    return it == fingers_.end() ? nullptr : &*it;
}

void WebPointer::touch(Phase phase, long identifier, double x, double y, std::vector<PointerEvent>& out) {
    Finger* finger = find(identifier);
    if (phase == Phase::Start) {
        // A contact already down is not a second one.
        if (finger) return;
        int id = 0;
        // With ids 0 and 2 held, the new touch gets 1.
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
            ++id;
        PointerEvent e = at(PointerEvent::Kind::TouchBegan, x, y);
        e.fingerId = id;
        fingers_.push_back({identifier, id, e.x, e.y});
        out.push_back(e);
        return;
    }
    // Drops moves and ends of a contact that cancelAll has already ended.
    if (!finger) return;
    const PointerEvent::Kind kind = phase == Phase::Move  ? PointerEvent::Kind::TouchMoved
                                    : phase == Phase::End ? PointerEvent::Kind::TouchEnded
                                                          : PointerEvent::Kind::TouchCancelled;
    PointerEvent e = at(kind, x, y);
    e.fingerId = finger->id;
    finger->x = e.x;
    finger->y = e.y;
    out.push_back(e);
    // Erased last, because `finger` points into the vector; the subtraction gives its index.
    if (phase == Phase::End || phase == Phase::Cancel)
        fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
}

void WebPointer::mouseDown(double x, double y, std::vector<PointerEvent>& out) {
    if (mouseDown_) return;
    mouseDown_ = true;
    PointerEvent e = at(PointerEvent::Kind::MouseDown, x, y);
    lastMouseX_ = e.x, lastMouseY_ = e.y;
    out.push_back(e);
}

void WebPointer::mouseUp(double x, double y, std::vector<PointerEvent>& out) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    PointerEvent e = at(PointerEvent::Kind::MouseUp, x, y);
    lastMouseX_ = e.x, lastMouseY_ = e.y;
    out.push_back(e);
}

void WebPointer::mouseMove(double x, double y, std::vector<PointerEvent>& out) {
    // Moves are passed on whether or not the button is held.
    PointerEvent e = at(PointerEvent::Kind::MouseMove, x, y);
    lastMouseX_ = e.x, lastMouseY_ = e.y;
    out.push_back(e);
}

void WebPointer::cancelAll(std::vector<PointerEvent>& out) {
    std::vector<HeldTouch> held;
    for (const Finger& finger : fingers_)
        held.push_back({finger.id, finger.x, finger.y});
    appendCancellation(std::move(held), mouseDown_, lastMouseX_, lastMouseY_, out);
    fingers_.clear();
    mouseDown_ = false;
}

} // namespace hl
