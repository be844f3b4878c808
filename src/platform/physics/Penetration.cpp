#include "platform/physics/Penetration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hl {

namespace {

constexpr float kTiny = 1e-6f;

// Two balls: the pair every round shape comes down to once its nearest points are known.
std::optional<Penetration> balls(Vec3 moving, float movingRadius, Vec3 fixed, float fixedRadius) {
    Vec3 d = moving - fixed;
    float dist = d.length();
    float depth = movingRadius + fixedRadius - dist;
    if (depth <= 0) return std::nullopt;
    // Concentric: any way out is as good; up suits things lying on the ground.
    Vec3 normal = dist > kTiny ? d / dist : Vec3::up();
    return Penetration{normal, depth};
}

std::optional<Penetration> flipped(std::optional<Penetration> p) {
    if (p) p->normal = -p->normal;
    return p;
}

std::optional<Penetration> sphereBox(const Sphere& s, const Obb& box) {
    Vec3 q = closestPointOnBox(box, s.center);
    Vec3 d = s.center - q;
    float dist = d.length();
    if (dist > kTiny) {
        float depth = s.radius - dist;
        if (depth <= 0) return std::nullopt;
        return Penetration{d / dist, depth};
    }
    // The centre is inside: out through the nearest face.
    Vec3 local = box.rotation.inverse() * (s.center - box.center);
    auto axes = boxAxes(box.rotation);
    Penetration best{axes[0], INFINITY};
    for (int k = 0; k < 3; ++k) {
        float h = box.halfExtents[k];
        float plus = h - local[k], minus = h + local[k];
        if (plus + s.radius < best.depth) best = {axes[static_cast<std::size_t>(k)], plus + s.radius};
        if (minus + s.radius < best.depth) best = {-axes[static_cast<std::size_t>(k)], minus + s.radius};
    }
    return best;
}

std::optional<Penetration> capsuleBox(const Capsule& c, const Obb& box) {
    // The distance from a point sliding along the segment to a convex box is convex in the
    // slide, so a one-dimensional search finds the segment's nearest point.
    auto sqrDist = [&](float t) {
        Vec3 p = c.a + (c.b - c.a) * t;
        return (p - closestPointOnBox(box, p)).sqrLength();
    };
    // Golden-section search: one new distance per round.
    constexpr float kInvPhi = 0.6180340f;
    float lo = 0, hi = 1;
    float m1 = hi - kInvPhi, m2 = lo + kInvPhi;
    float f1 = sqrDist(m1), f2 = sqrDist(m2);
    for (int i = 0; i < 30; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kInvPhi * (hi - lo);
            f1 = sqrDist(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kInvPhi * (hi - lo);
            f2 = sqrDist(m2);
        }
    }
    float t = 0.5f * (lo + hi);
    for (float end : {0.f, 1.f})
        if (sqrDist(end) < sqrDist(t)) t = end;
    Vec3 p = c.a + (c.b - c.a) * t;
    Vec3 q = closestPointOnBox(box, p);
    Vec3 d = p - q;
    float dist = d.length();
    if (dist > kTiny) {
        float depth = c.radius - dist;
        if (depth <= 0) return std::nullopt;
        return Penetration{d / dist, depth};
    }
    // The segment runs through the box: the smallest push along one of the box's axes.
    auto axes = boxAxes(box.rotation);
    Penetration best{axes[0], INFINITY};
    for (int k = 0; k < 3; ++k) {
        Vec3 u = axes[static_cast<std::size_t>(k)];
        float pa = dot(c.a - box.center, u), pb = dot(c.b - box.center, u);
        float h = box.halfExtents[k];
        float plus = h - (std::min(pa, pb) - c.radius);
        float minus = (std::max(pa, pb) + c.radius) + h;
        if (plus < best.depth) best = {u, plus};
        if (minus < best.depth) best = {-u, minus};
    }
    return best;
}

// The other two axes of each axis, in turn, without a division per lookup.
constexpr std::size_t kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};

std::optional<Penetration> boxBox(const Obb& a, const BoxAxes& ax, const Obb& b, const BoxAxes& bx) {
    // Separating axes: the 3 + 3 face normals, then the 9 edge crosses. Each axis projects
    // through R (b's axes in a's frame), so no axis needs normalizing but an edge cross whose
    // overlap competes for the answer.
    const Vec3 d = a.center - b.center;
    float r[3][3], absR[3][3], t[3];
    for (std::size_t i = 0; i < 3; ++i) {
        t[i] = dot(d, ax[i]);
        for (std::size_t j = 0; j < 3; ++j) {
            r[i][j] = dot(ax[i], bx[j]);
            absR[i][j] = std::fabs(r[i][j]);
        }
    }
    const float ha[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float hb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    Penetration best{ax[0], INFINITY};
    // A face axis: `s` the centres' distance along it, `reach` both boxes' half widths.
    auto face = [&](Vec3 axis, float s, float reach) {
        const float overlap = reach - std::fabs(s);
        if (overlap <= 0) return false;
        if (overlap < best.depth) best = {s >= 0 ? axis : -axis, overlap};
        return true;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (!face(ax[i], t[i], ha[i] + rb)) return std::nullopt;
    }
    for (std::size_t j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (!face(bx[j], dot(d, bx[j]), ra + hb[j])) return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t i1 = kNext[i], i2 = kAfter[i];
        for (std::size_t j = 0; j < 3; ++j) {
            const std::size_t j1 = kNext[j], j2 = kAfter[j];
            const Vec3 axis = cross(ax[i], bx[j]);
            const float len = axis.length();
            if (len < kTiny) continue; // parallel edges: the face axes decide
            // Along the unnormalized cross: s, ra and rb all scale by its length.
            const float s = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float overlap = ra + rb - std::fabs(s);
            if (overlap <= 0) return std::nullopt;
            // Edge axes win only by a margin, so that boxes lying flat push out through a face.
            const float depth = overlap / len;
            if (depth < best.depth * 0.95f - 1e-4f) {
                const Vec3 n = axis / len;
                best = {dot(d, n) >= 0 ? n : -n, depth};
            }
        }
    }
    return best;
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

SegmentPoints closestPointsSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float eps = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) return {p1, p2};
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

std::optional<Penetration> penetration(const Shape& moving, const Shape& fixed) {
    return std::visit(
        Overloaded{
            [](const Sphere& a, const Sphere& b) { return balls(a.center, a.radius, b.center, b.radius); },
            [](const Sphere& a, const Capsule& b) {
                return balls(a.center, a.radius, closestPointOnSegment(b.a, b.b, a.center), b.radius);
            },
            [](const Capsule& a, const Sphere& b) {
                return balls(closestPointOnSegment(a.a, a.b, b.center), a.radius, b.center, b.radius);
            },
            [](const Capsule& a, const Capsule& b) {
                auto [p, q] = closestPointsSegmentSegment(a.a, a.b, b.a, b.b);
                return balls(p, a.radius, q, b.radius);
            },
            [](const Sphere& a, const Obb& b) { return sphereBox(a, b); },
            [](const Obb& a, const Sphere& b) { return flipped(sphereBox(b, a)); },
            [](const Capsule& a, const Obb& b) { return capsuleBox(a, b); },
            [](const Obb& a, const Capsule& b) { return flipped(capsuleBox(b, a)); },
            [](const Obb& a, const Obb& b) { return boxBox(a, boxAxes(a.rotation), b, boxAxes(b.rotation)); },
        },
        moving, fixed);
}

std::optional<Penetration> penetration(const Shape& moving, const BoxAxes* movingAxes, const Shape& fixed,
                                       const BoxAxes* fixedAxes) {
    const Obb* a = std::get_if<Obb>(&moving);
    const Obb* b = std::get_if<Obb>(&fixed);
    if (a && b && movingAxes && fixedAxes) return boxBox(*a, *movingAxes, *b, *fixedAxes);
    return penetration(moving, fixed);
}

} // namespace hl
