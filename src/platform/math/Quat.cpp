/*
 * Builds, converts and blends rotations as quaternions, and does the 4x4 matrix work for placing
 * and projecting points. Euler angles go in through angleAxis products and come back out through
 * terms of the rotation matrix, so euler and eulerAngles must keep the same axis order.
 * Interpolation rests on dot: angle measures how far apart two rotations are, and rotateTowards
 * turns that into a fraction for slerp. Nothing here keeps state between calls.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace hl {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion holds the half angle: 90 degrees about y gives y and w of about 0.7071 each.
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion this short has no usable direction, and dividing by its length would blow up
    // rounding noise or give NaN.
    if (len < 1e-9f) return identity();
    return {x / len, y / len, z / len, w / len};
}

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (d < 0) d += 360.f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360, which must become 0 to stay in
    // the half-open range.
    if (d >= 360.f) d -= 360.f;
    return d;
}
} // namespace

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz via the rotation matrix.
    Quat q = normalized();
    float m21 = 2 * (q.y * q.z - q.w * q.x); // row 1 col 2 terms of the matrix
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sinX = std::clamp(-m21, -1.f, 1.f);
    float ex = std::asin(sinX);
    float ey, ez;
    // The limit is reached at a pitch of about 89.2 degrees; beyond it both atan2 arguments shrink
    // towards zero and the angles become noise.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold z into y.
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {wrapDegrees(ex * kRad2Deg), wrapDegrees(ey * kRad2Deg), wrapDegrees(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized gives a zero vector for a direction of 1e-5 or shorter, so this also catches
    // directions that are nearly zero.
    if (f.sqrLength() == 0) return identity();
    Vec3 r = cross(up, f);
    // An up that is parallel to forward, or zero, gives no sideways axis, so another reference is
    // used. Looking straight up, with f = (0, 1, 0), takes right as the reference and gives r =
    // (0, 0, 1).
    if (r.sqrLength() < 1e-10f) r = cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::right(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch takes the root for a component that is sure to be large and divides by it, which
    // avoids dividing by a value near zero. A half turn about y has m00 = -1, m11 = 1, m22 = -1:
    // the trace is -1, the m11 branch gets s = 4, and y comes out as 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps acos in its domain.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.f);
    // Rotations closer than about 0.16 degrees count as equal, which makes rotateTowards finish on
    // its target.
    return d > 0.999999f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

// Both inputs should have unit length, because their dot product is used as a cosine.
Quat slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float d = dot(a, b);
    if (d < 0) {
        // Negating b keeps its rotation but puts it on the same side as a, so the blend does not
        // take the long way.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs the sine below approaches zero, so a straight blend, normalised
    // afterwards, replaces the division.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    // Returning early also avoids dividing by zero below. For rotations 90 degrees apart and a
    // step of 30, the fraction is 1/3.
    if (total <= 0) return to;
    return slerp(from, to, std::min(1.f, maxDegrees / total));
}

// The product applies `o` first and this matrix second when it multiplies a column vector.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // Only a projective matrix gives a w other than 1. With w = 0 the division is impossible, so
    // the components are returned undivided.
    return r.w != 0 && r.w != 1 ? Vec3{r.x / r.w, r.y / r.w, r.z / r.w} : Vec3{r.x, r.y, r.z};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    // Each column is a scaled axis after rotation, so a point is scaled, then rotated, then moved.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    Mat4 m;
    m.at(0, 0) = cx.x, m.at(1, 0) = cx.y, m.at(2, 0) = cx.z;
    m.at(0, 1) = cy.x, m.at(1, 1) = cy.y, m.at(2, 1) = cy.z;
    m.at(0, 2) = cz.x, m.at(1, 2) = cz.y, m.at(2, 2) = cz.z;
    m.at(0, 3) = t.x, m.at(1, 3) = t.y, m.at(2, 3) = t.z;
    return m;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    // A 90 degree field of view gives t = 1, since the tangent of 45 degrees is 1.
    float t = 1.f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    Mat4 m;
    m.at(0, 0) = t / aspect;
    m.at(1, 1) = t;
    // View space looks along +z; clip depth -1 at near, +1 at far.
    m.at(2, 2) = (f + n) / (f - n);
    m.at(2, 3) = -2.f * f * n / (f - n);
    // This copies view depth into w, so the later divide shrinks distant points. At z = n the
    // depth term is -n and w is n, which gives -1.
    m.at(3, 2) = 1.f;
    // A new Mat4 is the identity, so this one has to be cleared.
    m.at(3, 3) = 0.f;
    return m;
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan on a copy; the matrices here are well conditioned.
    float a[4][8];
    // The left half holds the matrix and the right half the identity; the row steps that turn the
    // left into the identity turn the right into the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.f : 0.f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Taking the largest entry in the column as pivot limits rounding error and steps around a
        // zero on the diagonal.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (pivot != c)
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        float p = a[c][c];
        // A matrix that cannot be inverted, such as one from trs with a zero scale on one axis,
        // yields the identity.
        if (std::fabs(p) < 1e-12f) return Mat4{};
        for (int k = 0; k < 8; ++k)
            a[c][k] /= p;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                float f = a[r][c];
                for (int k = 0; k < 8; ++k)
                    a[r][k] -= f * a[c][k];
            }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = a[r][c + 4];
    return out;
}

} // namespace hl
