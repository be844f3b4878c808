#pragma once
// Plane geometry of the interface: rectangles and 2D affine maps.
#include <cmath>

#include "platform/math/Quat.h"

namespace hl {

/// An axis-aligned rectangle: corner (x, y) at the bottom left, width and height.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const UiRect&) const = default;
    /// Edges count as inside, so a rectangle split in two leaves no gap between the halves.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise, y up.
    static Affine2 rotate(float degrees) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// `*this` after `o`: (A * B)(p) = A(B(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
    /// Degrees counter-clockwise of the mapped x axis.
    float angle() const { return std::atan2(b, a) * kRad2Deg; }
    /// The same map in 3D, on the z = 0 plane.
    Mat4 toMat4() const {
        Mat4 m;
        m.at(0, 0) = a;
        m.at(1, 0) = b;
        m.at(0, 1) = c;
        m.at(1, 1) = d;
        m.at(0, 3) = tx;
        m.at(1, 3) = ty;
        return m;
    }
};

} // namespace hl
