/*
 * Turns linear progress into the eased value that a tween applies, with one formula per Ease value
 * and no state kept between calls. The Back and elastic curves leave the 0..1 range on their way,
 * so code applying the result must cope with values outside it.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace hl {

namespace {
constexpr float kPiF = 3.14159265358979f;
// Each later branch shifts t to the low point of its own parabola, and the comma operator returns
// the second expression. For t = 0.5, t becomes about -0.045 and the result is about 0.766.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float t) {
    // Pins both ends exactly: the elastic formula alone would give about 1.0005 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine:
        return std::sin(t * kPiF / 2);
    case Ease::InOutSine:
        return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InBack:
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::OutElastic:
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPiF / 3)) + 1;
    }
    return t;
}

} // namespace hl
