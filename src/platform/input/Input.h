#pragma once
// Pointer input of one frame, sampled from the queue that front ends and tests feed.
#include <deque>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/math/Vec.h"

namespace hl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Keys the game listens to: the platform's back key (Escape on a desktop, the phone's back).
enum class Key { Back };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    /// Queue an event; it takes effect at the next frame's sampling.
    void push(const PointerEvent& e) { queue_.push_back(e); }
    /// Queue a key press; it is down for the next frame.
    void pushKey(Key key) { keyQueue_.push_back(key); }
    bool getKeyDown(Key key) const;
    /// Applies queued events. A press and its release never land in the same frame: the
    /// release waits for the next frame, so every press is seen by the game.
    void beginFrame();

    bool getMouseButtonDown(int button = 0) const { return button == 0 && down_; }
    bool getMouseButton(int button = 0) const { return button == 0 && held_; }
    bool getMouseButtonUp(int button = 0) const { return button == 0 && up_; }
    Vec2 mousePosition() const { return mouse_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    /// Touches also drive the mouse state (first finger), as phones expect.
    bool simulateMouseWithTouches = true;
    /// Removes and returns the events not yet sampled (a front end staging input it may
    /// filter, such as an ad covering the screen).
    std::vector<PointerEvent> takeQueued() {
        std::vector<PointerEvent> out(queue_.begin(), queue_.end());
        queue_.clear();
        return out;
    }

  private:
    void applyMouse(PointerEvent::Kind kind, Vec2 p);
    std::deque<PointerEvent> queue_;
    std::vector<Key> keyQueue_, keysDown_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 mouse_;
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;
};

} // namespace hl
