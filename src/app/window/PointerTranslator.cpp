/*
 * Turns SDL mouse and finger events into PointerEvents in drawable pixels, measured from the
 * bottom-left corner. translate() filters each event against the held state, converts its position
 * with mouse() or touch(), records it and appends the result. setSizes must run first and again
 * after a resize, as both conversions use its values. cancelAll ends whatever is still held and
 * clears that state.
 */
#include "app/window/PointerTranslator.h"
#include "platform/input/PointerCancel.h"

#include <algorithm>

namespace hl {

void PointerTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, as mouse() divides by the window's size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

PointerEvent PointerTranslator::mouse(PointerEvent::Kind kind, int x, int y) const {
    // Mouse positions come in window units: in an 800x600 window with a 1600x1200 drawable, (100,
    // 50) becomes (200, 1100).
    float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    PointerEvent e;
    e.kind = kind;
    e.x = static_cast<float>(x) * sx;
    e.y = static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy;
    return e;
}

PointerEvent PointerTranslator::touch(PointerEvent::Kind kind, const SDL_TouchFingerEvent& finger,
                                      int fingerId) const {
    PointerEvent e;
    e.kind = kind;
    e.x = finger.x * static_cast<float>(drawableWidth_);
    // SDL gives finger positions as fractions of the window, so 0.25 down a 1200-pixel drawable is
    // 900 from the bottom.
    e.y = (1.f - finger.y) * static_cast<float>(drawableHeight_);
    e.fingerId = fingerId;
    return e;
}

// Gives the finger the lowest id not in use: with 0 and 2 held, it gets 1. An id is free again
// once its finger lifts.
int PointerTranslator::addFinger(SDL_FingerID finger) {
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second.id == candidate; });
    };
    while (taken(id))
        ++id;
    // The position is a placeholder; the caller fills it in once the event is built, as the event
    // needs the id first.
    fingers_.emplace(finger, Finger{id, 0, 0});
    return id;
}

void PointerTranslator::translate(const SDL_Event& event, std::vector<PointerEvent>& out) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touches as mouse clicks; the finger events already carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Drops a repeated press, and a release whose press cancelAll has already ended.
        if (down == mouseDown_) return;
        mouseDown_ = down;
        PointerEvent e = mouse(down ? PointerEvent::Kind::MouseDown : PointerEvent::Kind::MouseUp,
                               event.button.x, event.button.y);
        lastMouseX_ = e.x, lastMouseY_ = e.y;
        out.push_back(e);
        return;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        PointerEvent e = mouse(PointerEvent::Kind::MouseMove, event.motion.x, event.motion.y);
        lastMouseX_ = e.x, lastMouseY_ = e.y;
        out.push_back(e);
        return;
    }
    case SDL_FINGERDOWN: {
        // A finger SDL already knows as down is not a second contact.
        if (fingers_.count(event.tfinger.fingerId)) return;
        PointerEvent e =
            touch(PointerEvent::Kind::TouchBegan, event.tfinger, addFinger(event.tfinger.fingerId));
        fingers_[event.tfinger.fingerId].x = e.x;
        fingers_[event.tfinger.fingerId].y = e.y;
        out.push_back(e);
        return;
    }
    case SDL_FINGERMOTION: {
        auto found = fingers_.find(event.tfinger.fingerId);
        // Motion of a finger not recorded as down is dropped, such as one still moving after
        // cancelAll.
        if (found == fingers_.end()) return;
        PointerEvent e = touch(PointerEvent::Kind::TouchMoved, event.tfinger, found->second.id);
        found->second.x = e.x, found->second.y = e.y;
        out.push_back(e);
        return;
    }
    case SDL_FINGERUP: {
        auto found = fingers_.find(event.tfinger.fingerId);
        if (found == fingers_.end()) return;
        // Built before the erase, which would invalidate `found`.
        out.push_back(touch(PointerEvent::Kind::TouchEnded, event.tfinger, found->second.id));
        fingers_.erase(found);
        return;
    }
    default:
        return;
    }
}

void PointerTranslator::cancelAll(std::vector<PointerEvent>& out) {
    std::vector<HeldTouch> held;
    for (const auto& [sdlId, finger] : fingers_)
        held.push_back({finger.id, finger.x, finger.y});
    // Reads the mouse state before it is reset below, so a held button can still be released at
    // its last position.
    appendCancellation(std::move(held), mouseDown_, lastMouseX_, lastMouseY_, out);
    fingers_.clear();
    mouseDown_ = false;
}

} // namespace hl
