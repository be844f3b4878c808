/*
 * Converts, adds and interpolates numbers with fixed answers for NaN, infinity and overflow. The
 * functions keep no state; lerpf and inverseLerp share clamp01 to hold their fraction in 0..1.
 */
#include "platform/math/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hl {

int roundToInt(float v) {
    if (std::isnan(v)) return 0;
    // 2^31 is exact as a float; every float below it rounds to an int in range.
    constexpr float kTop = 2147483648.f;
    // Casting a float outside the int range is undefined, so both ends are settled before the
    // cast. -2^31 itself fits and goes on.
    if (v >= kTop) return std::numeric_limits<int>::max();
    if (v < -kTop) return std::numeric_limits<int>::min();
    // nearbyint honours the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(v));
}

int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::string floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    float mag = std::fabs(v);
    bool ordinary = mag == 0 || (mag >= 1e-5f && mag < 1e15f);
    auto res = ordinary ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                        : std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    // Negative zero prints as "-0", which would differ from the text of an equal value.
    if (out == "-0") out = "0";
    return out;
}

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float lerpf(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float inverseLerp(float a, float b, float v) {
    return a == b ? 0.f : clamp01((v - a) / (b - a));
}
float moveTowards(float current, float target, float maxStep) {
    // Landing on the target here prevents overshoot and stepping back and forth around it.
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace hl
