#pragma once
// The on-screen joystick: a press that begins inside its screen area takes the stick, and
// dragging deflects it; horizontal and vertical values in -1..1, 0 when released. Read
// right after input sampling, so every per-frame call sees this frame's values.
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace hl {

/// A rectangle in pixels from the bottom-left corner of the screen.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Joystick : public ComponentBase<Joystick> {
  public:
    /// Fixed: the stick sits at the area's centre. Floating: it appears where the press began.
    enum class Mode { Fixed, Floating };

    PixelRect area;
    Mode mode = Mode::Floating;
    /// Pixels of drag for a full deflection.
    float radius = 100.f;
    /// Deflections shorter than this fraction of a full one read as 0.
    float deadZone = 0.f;
    /// Drawn as a ring and a knob over the interface (a floating stick only while held).
    bool visible = true;
    Color baseColor{1, 1, 1, 0.3f};
    Color knobColor{1, 1, 1, 0.75f};

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    Vec2 direction() const { return value_; }
    bool isHeld() const { return pointer_ != kNoPointer; }
    /// Where the stick's centre is on the screen now, in pixels.
    Vec2 center() const { return mode == Mode::Fixed ? area.center() : center_; }

    /// Reads this frame's input; the engine calls it after input sampling.
    void sample(const Input& input);

    void onEnable() override;
    void onDisable() override;

  private:
    static constexpr int kNoPointer = -2;
    static constexpr int kMouse = -1;
    bool capture(const Input& input);
    void release();

    int pointer_ = kNoPointer; // a finger id, the mouse, or none
    Vec2 center_;
    Vec2 value_;
};

} // namespace hl
