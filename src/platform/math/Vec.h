/*
 * Supplies the small value types for positions, directions and colours, with the arithmetic that
 * the rotation and matrix code builds on. Operators return new values, and the compound ones are
 * written through the plain ones, so each rule stands in one place. Equality is exact, component
 * by component, with no tolerance. Vec3 lengths and normalizing lead to a zero vector, not NaN,
 * for directions too short to use.
 */
#pragma once
// Vectors of the engine: left-handed, y up, z forward.
#include <cmath>

namespace hl {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so the caller must rule out zero.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    // Index 0 is x and 1 is y; any other index reads z, so callers must stay within 0..2.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root, but limits must be squared too: a length of 1e-5 corresponds to 1e-10
    // here.
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float len = length();
        // Callers can test the result for zero to detect a missing direction, as
        // Quat::lookRotation does.
        return len > 1e-5f ? *this / len : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of arguments matters, as swapping them flips the result. cross(up, forward) is right:
// (0, 1, 0) and (0, 0, 1) give (1, 0, 0).
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
// A t outside 0..1 extrapolates: t = 2 lands as far beyond b as b is from a.
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
}
/// Moves from a towards b by at most maxStep, never past b.
inline Vec3 moveTowards(Vec3 a, Vec3 b, float maxStep) {
    Vec3 d = b - a;
    float len = d.length();
    // The zero test matters when maxStep is negative and a equals b: the first test then fails,
    // and the division below would be by zero.
    if (len <= maxStep || len == 0) return b;
    return a + d / len * maxStep;
}
// Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2, 0).
constexpr Vec3 vmin(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 vmax(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// w starts at 0; Mat4::transformPoint sets it to 1 so that translation takes effect.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

/// Colour as red, green, blue, opacity in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 to 0..1 without clamping, so bytes(255, 0, 0) is opaque red.
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Works as a tint: multiplying by white leaves a colour as it was.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};
// Unlike the Vec3 lerp, this does not clamp t, so the caller must keep it in 0..1.
constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace hl
