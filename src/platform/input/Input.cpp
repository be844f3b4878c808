/*
 * Turns queued pointer events and key presses into the mouse, touch and key state that the game
 * reads for one frame. beginFrame clears the flags of the last frame, ages the touches, then
 * applies events in order until one has to wait. An event that waits stays at the front with all
 * later ones behind it, so order is kept across frames. One finger at a time may also drive the
 * mouse state through applyMouse.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace hl {

namespace {
bool isTouch(PointerEvent::Kind k) {
    return k == PointerEvent::Kind::TouchBegan || k == PointerEvent::Kind::TouchMoved ||
           k == PointerEvent::Kind::TouchEnded || k == PointerEvent::Kind::TouchCancelled;
}
} // namespace

void Input::applyMouse(PointerEvent::Kind kind, Vec2 p) {
    mouse_ = p;
    if (kind == PointerEvent::Kind::MouseDown) {
        // A press while already held raises no new down flag; likewise a release counts only if
        // something was held.
        if (!held_) down_ = true;
        held_ = true;
    } else if (kind == PointerEvent::Kind::MouseUp) {
        if (held_) up_ = true;
        held_ = false;
    }
}

bool Input::getKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::beginFrame() {
    down_ = up_ = false;
    // Presses queued since the last call become this frame's keys, and the previous ones are
    // dropped.
    keysDown_.swap(keyQueue_);
    keyQueue_.clear();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        Vec2 p{e.x, e.y};
        if (!isTouch(e.kind)) {
            // With press, release, press queued together, the first frame takes the press, the
            // second the release and the third the second press.
            if (e.kind == PointerEvent::Kind::MouseUp && down_) break; // release waits a frame
            if (e.kind == PointerEvent::Kind::MouseDown && up_) break; // so does a new press
            applyMouse(e.kind, p);
            queue_.pop_front();
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.kind == PointerEvent::Kind::TouchBegan) {
            // Even an ended touch stays listed until the next beginFrame, so a finger id appears
            // at most once in touches_.
            if (it != touches_.end()) break; // same finger still listed this frame
            touches_.push_back({e.fingerId, p, {}, TouchPhase::Began});
            if (simulateMouseWithTouches && mouseFinger_ < 0) {
                mouseFinger_ = e.fingerId;
                applyMouse(PointerEvent::Kind::MouseDown, p);
            }
        } else {
            if (it == touches_.end()) {
                queue_.pop_front(); // a move or end of an unknown finger: nothing to do
                continue;
            }
            // An end or cancel waits a frame, so that the game sees the Began phase; moves are
            // applied at once.
            if (it->phase == TouchPhase::Began && e.kind != PointerEvent::Kind::TouchMoved) break;
            if (e.kind == PointerEvent::Kind::TouchMoved) {
                // Several moves in one frame add up: x going from 10 to 12 to 15 gives a delta of
                // 5.
                it->deltaPosition = it->deltaPosition + (p - it->position);
                it->position = p;
                // A touch that began this frame keeps that phase even if it has moved.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            } else {
                it->position = p;
                it->phase =
                    e.kind == PointerEvent::Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            if (simulateMouseWithTouches && mouseFinger_ == e.fingerId) {
                if (e.kind == PointerEvent::Kind::TouchMoved) {
                    applyMouse(PointerEvent::Kind::MouseMove, p);
                } else {
                    applyMouse(PointerEvent::Kind::MouseUp, p);
                    // Fingers already down do not take over the mouse; the next TouchBegan does.
                    mouseFinger_ = -1;
                }
            }
        }
        queue_.pop_front();
    }
}

} // namespace hl
