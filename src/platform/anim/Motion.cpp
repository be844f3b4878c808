/*
 * Turns a phase and a model's frame into an offset, one formula per motion, with nothing kept
 * between calls. evaluateMotion() normalises the frame's axes, derives the sideways one and sets
 * only the parts of the pose that the motion uses. blend() mixes two such poses.
 */
#include "platform/anim/Motion.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

constexpr float kTau = 2.f * kPi;

float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
float easeOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return 1.f - (1.f - t) * (1.f - t);
}
// Scale `amount` along `up` and half as much the other way across it, keeping the volume
// roughly constant; exact for the axis-aligned frames models use.
Vec3 swell(Vec3 up, float amount) {
    // The axis loses its sign, so up and down swell alike: amount 0.06 along y gives (0.97, 1.06,
    // 0.97).
    Vec3 a{std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)};
    auto axis = [&](float along) { return 1.f + amount * along - 0.5f * amount * (1.f - along); };
    return {axis(a.x), axis(a.y), axis(a.z)};
}

} // namespace

Pose blend(const Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {lerpUnclamped(a.position, b.position, t), slerp(a.rotation, b.rotation, t),
            lerpUnclamped(a.scale, b.scale, t)};
}

Pose evaluateMotion(Motion motion, float phase, const MotionFrame& frame) {
    Pose pose;
    const Vec3 up = frame.up.normalized();
    const Vec3 forward = frame.forward.normalized();
    const Vec3 right = cross(up, forward);
    const float size = frame.size;
    switch (motion) {
    case Motion::None:
        break;
    case Motion::Breathe:
        pose.scale = swell(up, 0.06f * std::sin(kTau * phase));
        break;
    case Motion::Walk: {
        float s = std::sin(kTau * phase);
        // The height peaks at phases 0.25 and 0.75, where the signed sway leans to opposite sides.
        pose.position = up * (0.16f * size * std::fabs(s));
        pose.rotation = Quat::angleAxis(8.f * s, forward);
        break;
    }
    // Reach is full at phase 0.15 and 0 again at 0.5; the clamp in smooth() holds it there for the
    // rest of the cycle.
    case Motion::Lunge: {
        // Out fast, back slower, then a pause until the next strike.
        float reach = phase < 0.15f ? easeOut(phase / 0.15f) : 1.f - smooth((phase - 0.15f) / 0.35f);
        pose.position = forward * (0.35f * size * reach);
        pose.rotation = Quat::angleAxis(10.f * reach, right); // leans into the strike
        break;
    }
    case Motion::Fall: {
        // The clamps keep the steps apart: the tip is complete at 0.4 and the sink stays 0 until
        // 0.45.
        float tip = smooth(phase / 0.4f);
        float sink = smooth((phase - 0.45f) / 0.55f);
        pose.rotation = Quat::angleAxis(90.f * tip, forward);
        pose.position = up * (-0.5f * size * sink);
        break;
    }
    case Motion::Rise:
        pose.position = up * (-size * (1.f - easeOut(phase)));
        break;
    case Motion::Pop: {
        // Both branches give 1.15 at phase 0.6, so the scale does not jump, and the second ends at
        // 1.
        float s =
            phase < 0.6f ? 1.15f * easeOut(phase / 0.6f) : 1.15f - 0.15f * smooth((phase - 0.6f) / 0.4f);
        pose.scale = {s, s, s};
        break;
    }
    case Motion::Spin:
        pose.rotation = Quat::angleAxis(360.f * phase, up);
        break;
    }
    return pose;
}

} // namespace hl
