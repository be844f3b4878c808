/*
 * Turns anchor points into a smooth cubic curve, and the curve into evenly spaced points for the
 * vertex path that answers the queries. An accepted edit stores the shape, rebuilds, and only then
 * notifies, so a listener that queries the path sees the new curve. The rebuild must fill the
 * handles before it walks the segments, because segment() reads them.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Fine steps per sample spacing when measuring along a segment.
constexpr float kStepsPerSpacing = 8.f;

Vec3 unit(Vec3 v) {
    return v.normalized();
}

// Unit direction of the handles at each anchor; zero where the path turns right back (a cusp).
std::vector<Vec3> handleDirections(const std::vector<Vec3>& p, bool closed) {
    const std::size_t n = p.size();
    std::vector<Vec3> dir(n);
    // Both directions are made unit length first, so a near neighbour counts as much as a far one.
    // Arriving along +x and leaving along +y gives about (0.71, 0.71, 0).
    auto bisector = [&](std::size_t prev, std::size_t i, std::size_t next) {
        return unit(unit(p[next] - p[i]) + unit(p[i] - p[prev]));
    };
    if (n < 2) return dir;
    if (closed) {
        for (std::size_t i = 0; i < n; ++i)
            dir[i] = bisector((i + n - 1) % n, i, (i + 1) % n);
        return dir;
    }
    // Two open anchors have no inner anchor to mirror, so both ends take the chord.
    if (n == 2) {
        dir[0] = dir[1] = unit(p[1] - p[0]);
        return dir;
    }
    for (std::size_t i = 1; i + 1 < n; ++i)
        dir[i] = bisector(i - 1, i, i + 1);
    // An end takes its neighbour's direction mirrored about their chord, so an end segment
    // through anchors on a circle stays on the circle (and a straight run stays straight).
    auto mirrored = [&](std::size_t end, std::size_t neighbour) {
        Vec3 chord = unit(p[neighbour] - p[end]);
        // Reflects the neighbour's direction about the chord: chord (1, 0, 0) and direction (0.8,
        // 0.6, 0) give (0.8, -0.6, 0). The chord enters twice, so its sign does not matter and the
        // same formula serves both ends.
        return chord * (2 * dot(dir[neighbour], chord)) - dir[neighbour];
    };
    dir[0] = mirrored(0, 1);
    dir[n - 1] = mirrored(n - 1, n - 2);
    return dir;
}

} // namespace

Vec3 cubicBezier(const std::array<Vec3, 4>& c, float t) {
    float u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

BezierPath::BezierPath(PathShape shape) : shape_(std::move(shape)) {
    rebuild();
}

void BezierPath::setShape(PathShape shape) {
    shape_ = std::move(shape);
    rebuild();
    changed_.notify();
}

void BezierPath::setAnchors(std::vector<Vec3> anchors) {
    shape_.anchors = std::move(anchors);
    rebuild();
    changed_.notify();
}

void BezierPath::setAnchor(std::size_t index, Vec3 position) {
    if (index >= shape_.anchors.size()) return;
    shape_.anchors[index] = position;
    rebuild();
    changed_.notify();
}

void BezierPath::setClosed(bool closed) {
    shape_.closed = closed;
    rebuild();
    changed_.notify();
}

int BezierPath::segmentCount() const {
    int n = static_cast<int>(shape_.anchors.size());
    // Four anchors make three segments when open and four when closed; two closed anchors make
    // two, out and back.
    if (n < 2) return 0;
    return shape_.closed ? n : n - 1;
}

std::array<Vec3, 4> BezierPath::segment(int index) const {
    const std::size_t n = shape_.anchors.size();
    // The index is not checked and must be in 0..segmentCount() - 1. The wrap makes the last
    // segment of a closed path end at anchor 0.
    auto i = static_cast<std::size_t>(index), j = (i + 1) % n;
    return {shape_.anchors[i], handles_[2 * i + 1], handles_[2 * j], shape_.anchors[j]};
}

void BezierPath::rebuild() {
    const std::vector<Vec3>& p = shape_.anchors;
    const std::size_t n = p.size();
    const bool closed = shape_.closed && n > 1;
    handles_.assign(2 * n, Vec3{});
    std::vector<Vec3> dir = handleDirections(p, closed);
    for (std::size_t i = 0; i < n; ++i) {
        // Each side is scaled by its own chord, so a close neighbour gets a short handle. The
        // outer side of an open end has length 0, which puts that handle on the anchor.
        float toPrev = closed || i > 0 ? distance(p[i], p[(i + n - 1) % n]) : 0.f;
        float toNext = closed || i + 1 < n ? distance(p[i], p[(i + 1) % n]) : 0.f;
        handles_[2 * i] = p[i] - dir[i] * (shape_.smoothing * toPrev);
        handles_[2 * i + 1] = p[i] + dir[i] * (shape_.smoothing * toNext);
    }

    std::vector<Vec3> samples;
    if (n > 0) samples.push_back(p[0]);
    // Must be positive: it is a divisor below, and the sampling loop advances by it.
    const float spacing = shape_.spacing > 0 ? shape_.spacing : 0.1f;
    Vec3 previous = n > 0 ? p[0] : Vec3{};
    float sinceSample = 0;
    for (int s = 0; s < segmentCount(); ++s) {
        std::array<Vec3, 4> c = segment(s);
        // The control polygon is at least as long as the curve, so this errs towards more steps. A
        // net of 1 with spacing 0.1 gives about 80.
        float net = distance(c[0], c[1]) + distance(c[1], c[2]) + distance(c[2], c[3]);
        int steps = std::max(1, static_cast<int>(std::ceil(net / spacing * kStepsPerSpacing)));
        for (int k = 1; k <= steps; ++k) {
            Vec3 point = cubicBezier(c, static_cast<float>(k) / static_cast<float>(steps));
            float step = distance(previous, point);
            // One fine step may cross several sample positions, and what is left over carries on
            // into the next step or segment. With spacing 0.1, 0.08 already walked and a step of
            // 0.05, the sample falls at 0.4 of the step and 0.03 remains. sinceSample stays below
            // spacing, so step is above 0 whenever the division runs.
            while (sinceSample + step >= spacing) {
                previous = lerpUnclamped(previous, point, (spacing - sinceSample) / step);
                samples.push_back(previous);
                step = distance(previous, point);
                sinceSample = 0;
            }
            sinceSample += step;
            previous = point;
        }
    }
    if (segmentCount() > 0) {
        // The last anchor is always a sample; a sliver of a last step joins the one before.
        Vec3 end = closed ? p[0] : p[n - 1];
        // With spacing 0.1, a last sample 0.04 from the end is moved onto it, while one 0.06 away
        // stays and the end is added. The size check keeps the first anchor's sample on a very
        // short path.
        if (samples.size() > 1 && distance(samples.back(), end) < spacing * 0.5f)
            samples.back() = end;
        else
            samples.push_back(end);
    }
    vertices_ = VertexPath(std::move(samples), closed, shape_.up);
}

} // namespace hl
