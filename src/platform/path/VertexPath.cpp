/*
 * Answers position, direction and rotation queries along a polyline. Construction closes the loop
 * where needed, then derives running distances, tangents and normals, one per point, and the tree
 * for nearest-point queries; the normals need the tangents first. A distance query folds its input
 * into the path's range with locate(), finds the segment and fraction with spanAt(), and
 * interpolates between the two samples. Nearest-point queries go the other way, from a projected
 * segment back to a distance.
 */
#include "platform/path/VertexPath.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Takes the part of `up` perpendicular to the tangent: tangent (0.6, 0.8, 0) with up (0, 1, 0)
// gives (-0.8, 0.6, 0).
Vec3 normalFor(Vec3 tangent, Vec3 up, Vec3 previous) {
    Vec3 n = (up - tangent * dot(up, tangent)).normalized();
    if (n.sqrLength() > 0) return n;
    // Tangent along `up`: keep the previous normal, made perpendicular again.
    n = (previous - tangent * dot(previous, tangent)).normalized();
    if (n.sqrLength() > 0) return n;
    // Crosses with an axis that is not nearly parallel to the tangent, since a parallel one would
    // give a zero vector.
    return cross(tangent, std::fabs(tangent.x) < 0.9f ? Vec3::right() : Vec3::forward()).normalized();
}

} // namespace

VertexPath::VertexPath(std::vector<Vec3> points, bool closed, Vec3 up)
    : points_(std::move(points)), closed_(closed) {
    // Repeating the first point makes the closing stretch an ordinary segment. Points that already
    // end where they began are left alone, so no segment of zero length is added.
    if (closed_ && points_.size() > 1 && !(points_.back() == points_.front()))
        points_.push_back(points_.front());
    const std::size_t n = points_.size();
    if (n == 0) return;

    distances_.resize(n);
    distances_[0] = 0;
    for (std::size_t i = 1; i < n; ++i)
        distances_[i] = distances_[i - 1] + distance(points_[i - 1], points_[i]);

    tangents_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // An inner point takes the direction between its two neighbours, an open end that of its
        // only segment. On a closed path the last point repeats the first, so the neighbour before
        // the seam is n - 2.
        std::size_t prev = i > 0 ? i - 1 : 0, next = i + 1 < n ? i + 1 : n - 1;
        // The seam of a closed path is one point seen from both sides.
        if (closed_ && n > 2 && (i == 0 || i == n - 1)) prev = n - 2, next = 1;
        Vec3 t = (points_[next] - points_[prev]).normalized();
        // Coinciding neighbours give no direction, so the tangent before is carried on.
        if (t.sqrLength() == 0) t = i > 0 ? tangents_[i - 1] : Vec3::forward();
        tangents_[i] = t;
    }

    normals_.resize(n);
    Vec3 previous = up;
    // Each normal is handed to the next point, which falls back on it when its tangent lies along
    // `up`.
    for (std::size_t i = 0; i < n; ++i)
        previous = normals_[i] = normalFor(tangents_[i], up, previous);

    tree_ = SegmentTree(points_);
}

PathLocation VertexPath::locate(float d, EndOfPath mode) const {
    const float len = length();
    // Also keeps a zero length out of the fmod calls below.
    if (len <= 0 || std::isnan(d)) return {};
    switch (mode) {
    case EndOfPath::Stop:
        return {std::clamp(d, 0.f, len), false};
    case EndOfPath::Loop: {
        if (!std::isfinite(d)) return {};
        // On a length of 10, 23 becomes 3 and -3 becomes 7; exactly 10 becomes 0, the start.
        float m = std::fmod(d, len);
        if (m < 0) m += len;
        // A tiny negative remainder plus len can round to len itself.
        if (m >= len) m = 0;
        return {m, false};
    }
    case EndOfPath::Reverse: {
        if (!std::isfinite(d)) return {};
        // One period is the way out and back. On a length of 10, 13 becomes 7 on the way back, and
        // -3 becomes 17 and then 3 on the way back.
        float m = std::fmod(d, 2 * len);
        if (m < 0) m += 2 * len;
        if (m >= 2 * len) m = 0;
        if (m <= len) return {m, false};
        return {2 * len - m, true};
    }
    }
    return {};
}

VertexPath::Span VertexPath::spanAt(float d) const {
    const std::size_t n = points_.size();
    if (n < 2) return {0, 0};
    // Finds the first distance beyond d, so the span starts one before it. With distances 0, 1, 2,
    // 3, d = 1 gives span 1 at t = 0; d = 3 would give index 3, which is pulled back to span 2 at
    // t = 1.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    std::size_t i = it == distances_.begin() ? 0 : static_cast<std::size_t>(it - distances_.begin()) - 1;
    if (i >= n - 1) i = n - 2;
    float seg = distances_[i + 1] - distances_[i];
    float t = seg > 0 ? (d - distances_[i]) / seg : 0.f;
    return {i, std::clamp(t, 0.f, 1.f)};
}

Vec3 VertexPath::pointAtDistance(float d, EndOfPath mode) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    Span s = spanAt(locate(d, mode).distance);
    return lerpUnclamped(points_[s.index], points_[s.index + 1], s.t);
}

Vec3 VertexPath::blendAt(const std::vector<Vec3>& unitVectors, Span s) {
    // Interpolated unit vectors shrink on bends; renormalise, keeping the sample's own where
    // two opposite ones would cancel.
    Vec3 v = lerpUnclamped(unitVectors[s.index], unitVectors[s.index + 1], s.t).normalized();
    return v.sqrLength() > 0 ? v : unitVectors[s.index];
}

Vec3 VertexPath::directionAtDistance(float d, EndOfPath mode) const {
    if (tangents_.size() < 2) return tangents_.empty() ? Vec3::forward() : tangents_[0];
    return blendAt(tangents_, spanAt(locate(d, mode).distance));
}

Vec3 VertexPath::normalAtDistance(float d, EndOfPath mode) const {
    if (normals_.size() < 2) return normals_.empty() ? Vec3::up() : normals_[0];
    return blendAt(normals_, spanAt(locate(d, mode).distance));
}

Quat VertexPath::rotationAtDistance(float d, EndOfPath mode) const {
    // blendAt() reads two neighbouring samples, so shorter paths go through the queries that
    // handle none or one.
    if (points_.size() < 2)
        return Quat::lookRotation(directionAtDistance(d, mode), normalAtDistance(d, mode));
    Span s = spanAt(locate(d, mode).distance);
    return Quat::lookRotation(blendAt(tangents_, s), blendAt(normals_, s));
}

PathPose VertexPath::poseAtDistance(float d, EndOfPath mode) const {
    if (points_.size() < 2) return {pointAtDistance(d, mode), rotationAtDistance(d, mode)};
    // One search serves the position and both directions.
    Span s = spanAt(locate(d, mode).distance);
    return {lerpUnclamped(points_[s.index], points_[s.index + 1], s.t),
            Quat::lookRotation(blendAt(tangents_, s), blendAt(normals_, s))};
}

float VertexPath::closestDistanceAlongPath(Vec3 position) const {
    PolylineProjection p = project(position);
    // A lone point projects onto segment 0 but has no second distance to read.
    if (p.segment < 0 || points_.size() < 2) return 0;
    auto i = static_cast<std::size_t>(p.segment);
    float d = distances_[i] + (distances_[i + 1] - distances_[i]) * p.t;
    // The end of a closed path is the same place as its start, so it is reported as 0.
    if (closed_ && d >= length()) d = 0;
    return d;
}

float VertexPath::closestTimeOnPath(Vec3 position) const {
    float len = length();
    return len > 0 ? closestDistanceAlongPath(position) / len : 0.f;
}

} // namespace hl
