#pragma once
// Rotations. Euler angles are degrees applied in the order z, x, y (so q = qy * qx * qz),
// and read back in [0, 360).
#include "platform/math/Vec.h"

namespace hl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    /// Rotation of `degrees` about `axis` (left-handed: clockwise looking along the axis).
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (z) is `forward` and whose up leans towards `up`.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Inline: rotating vectors is the hottest arithmetic of a physics step.
    Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.f;
        return v + t * w + cross(u, t);
    }
    bool operator==(const Quat&) const = default;

    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
};

float dot(Quat a, Quat b);
/// Angle in degrees between two rotations.
float angle(Quat a, Quat b);
/// Spherical interpolation the shorter way round.
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

/// Column-major 4x4 matrix, for the camera and the renderer.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    /// Perspective projection for a left-handed view space (camera looks along +z).
    static Mat4 perspective(float fovYDeg, float aspect, float nearClip, float farClip);
    Mat4 inverse() const;
};

} // namespace hl
