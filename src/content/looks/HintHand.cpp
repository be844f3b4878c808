/*
 * Places a hand sprite each frame from the wall of real time alone, keeping no state between
 * frames. Targets are first reduced to screen points, a tap or swipe is worked out between them,
 * and the result is converted to the hand's local space. Without a start point the hand stays
 * where it was; without an end point it taps.
 */
#include "content/looks/HintHand.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "flow/ScreenPlacement.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

// The fingertip of the hand sprite, from its centre, in fractions of its size.
constexpr hl::Vec2 kFingertip{-0.07f, 0.46f};

std::optional<hl::Vec2> screenPointOf(const hl::SceneObject* target) {
    if (!target) return std::nullopt;
    if (target->getComponent<hl::RectTransform>()) return screenCentreOf(*target);
    hl::Camera* camera = hl::Camera::mainOf(target->world());
    if (!camera) return std::nullopt;
    const hl::Vec3 screen = camera->worldToScreenPoint(target->position());
    // A point behind the camera has no usable place on screen.
    if (screen.z <= 0) return std::nullopt;
    return hl::Vec2{screen.x, screen.y};
}

} // namespace

void HintHand::update() {
    std::optional<hl::Vec2> start = screenPointOf(from.get());
    if (!start) return;
    const float phase = std::fmod(static_cast<float>(world().time().unscaledTime), period) / period;
    hl::Vec2 point = *start;
    float scale = 1;
    if (std::optional<hl::Vec2> end = screenPointOf(to.get())) {
        // Press, travel, and rest a moment at the end before the next swipe.
        const float travel = std::clamp((phase - 0.15f) / 0.6f, 0.f, 1.f);
        // Smoothstep: slow at both ends, halfway at phase 0.45. The scale below falls from 1.1 to
        // 0.95 by phase 0.15, then holds without a jump.
        const float eased = travel * travel * (3 - 2 * travel);
        point = *start + (*end - *start) * eased;
        scale = phase < 0.15f ? 1.1f - phase : 0.95f;
    } else {
        scale = 1.f - 0.15f * std::sin(phase * 3.14159265f);
    }
    std::optional<hl::Vec3> local = localPositionAt(object(), point);
    if (!local) return;
    const float turn = pointDown ? -1.f : 1.f;
    // A half turn negates both offsets: at size 150 the tip is (-10.5, 69) upright and (10.5, -69)
    // pointing down.
    const hl::Vec3 tip{turn * kFingertip.x * size, turn * kFingertip.y * size, 0};
    object().setLocalPosition(*local - tip);
    object().setLocalEulerAngles({0, 0, pointDown ? 180.f : 0.f});
    object().setLocalScale({scale, scale, 1});
}

} // namespace hatchline
