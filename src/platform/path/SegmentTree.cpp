#include "platform/path/SegmentTree.h"

#include <limits>

namespace hl {

namespace {

constexpr int kLeafSegments = 4;

float sqrDistanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    float d = 0;
    for (int axis = 0; axis < 3; ++axis) {
        float v = p[axis];
        float e = v < lo[axis] ? lo[axis] - v : (v > hi[axis] ? v - hi[axis] : 0.f);
        d += e * e;
    }
    return d;
}

} // namespace

SegmentTree::SegmentTree(std::span<const Vec3> points) {
    if (points.size() < 2) return;
    int segments = static_cast<int>(points.size()) - 1;
    nodes_.reserve(static_cast<std::size_t>(2 * (segments / kLeafSegments + 1)));
    build(points, 0, segments);
}

int SegmentTree::build(std::span<const Vec3> points, int first, int count) {
    int index = static_cast<int>(nodes_.size());
    Vec3 lo = points[static_cast<std::size_t>(first)], hi = lo;
    for (int i = first + 1; i <= first + count; ++i) {
        lo = vmin(lo, points[static_cast<std::size_t>(i)]);
        hi = vmax(hi, points[static_cast<std::size_t>(i)]);
    }
    nodes_.push_back({lo, first, hi, count});
    if (count > kLeafSegments) {
        int half = count / 2;
        build(points, first, half);
        int right = build(points, first + half, count - half);
        nodes_[static_cast<std::size_t>(index)].first = right;
        nodes_[static_cast<std::size_t>(index)].count = 0;
    }
    return index;
}

PolylineProjection SegmentTree::nearest(std::span<const Vec3> points, Vec3 position) const {
    PolylineProjection best;
    if (points.empty()) return best;
    best = {0, 0, points[0], (points[0] - position).sqrLength()};
    if (nodes_.empty()) return best;
    best.sqrDistance = std::numeric_limits<float>::infinity();

    // Depth is log2 of the leaf count; 64 covers any polyline that fits in memory.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
        // Equal counts as "may hold a better one" so that the lower-segment rule sees ties.
        if (sqrDistanceToBox(position, node.lo, node.hi) > best.sqrDistance) continue;
        if (node.count == 0) {
            int left = static_cast<int>(&node - nodes_.data()) + 1;
            int right = node.first;
            const Node& l = nodes_[static_cast<std::size_t>(left)];
            const Node& r = nodes_[static_cast<std::size_t>(right)];
            // Nearer child on top of the stack, so it tightens the bound first.
            if (sqrDistanceToBox(position, l.lo, l.hi) <= sqrDistanceToBox(position, r.lo, r.hi)) {
                stack[top++] = right;
                stack[top++] = left;
            } else {
                stack[top++] = left;
                stack[top++] = right;
            }
            continue;
        }
        for (int s = node.first; s < node.first + node.count; ++s) {
            Vec3 a = points[static_cast<std::size_t>(s)];
            Vec3 ab = points[static_cast<std::size_t>(s) + 1] - a;
            float len2 = ab.sqrLength();
            float t = len2 > 0 ? dot(position - a, ab) / len2 : 0.f;
            t = t < 0 ? 0.f : (t > 1 ? 1.f : t);
            Vec3 p = a + ab * t;
            float d2 = (p - position).sqrLength();
            if (d2 < best.sqrDistance || (d2 == best.sqrDistance && s < best.segment)) best = {s, t, p, d2};
        }
    }
    return best;
}

} // namespace hl
