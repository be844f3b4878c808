#pragma once
// Procedural motions: pure functions from a phase to a visual offset. The offset is applied
// after the animated object's own transform when the frame is drawn, never written into it,
// so game logic never sees animation.
#include "platform/math/Quat.h"

namespace hl {

/// An offset in the animated object's local space.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Mat4 matrix() const { return Mat4::trs(position, rotation, scale); }
};

/// Position and scale interpolated linearly, rotation the shorter way round.
Pose blend(const Pose& a, const Pose& b, float t);

enum class Motion {
    None,
    Breathe, // idle: a slow, gentle swell
    Walk,    // bob up and down with a slight side sway, two steps per cycle
    Lunge,   // a quick strike forward and back, then rest, once per cycle
    Fall,    // tip onto the side, then sink into the ground; holds the end pose
    Rise,    // come up from one unit below to the rest pose
    Pop,     // grow from nothing past full size and settle (a reveal)
    Spin,    // one full turn about up per cycle
};

/// Where a model's up and forward point in its own local axes, and how far its motions
/// reach (translations are multiplied by `size`).
struct MotionFrame {
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    float size = 1;
};

/// The offset of `motion` at `phase` in [0, 1] (the fraction of one cycle or of the clip).
Pose evaluateMotion(Motion motion, float phase, const MotionFrame& frame = {});

} // namespace hl
