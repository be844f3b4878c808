#include "platform/path/SegmentTree.h"

#include <algorithm>
#include <limits>

namespace hl {

namespace {

constexpr int kLeafSegments = 4;

// Written with max so that it compiles without branches: the descent is branchy enough.
inline float excess(float v, float lo, float hi) {
    return std::max(lo - v, 0.f) + std::max(v - hi, 0.f);
}

inline float sqrDistanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    float x = excess(p.x, lo.x, hi.x), y = excess(p.y, lo.y, hi.y), z = excess(p.z, lo.z, hi.z);
    return x * x + y * y + z * z;
}

} // namespace

SegmentTree::SegmentTree(std::span<const Vec3> points) {
    if (points.size() < 2) {
        if (points.size() == 1) segments_.push_back({points[0], 0.f, {}});
        return;
    }
    segments_.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 delta = points[i + 1] - points[i];
        float len2 = delta.sqrLength();
        segments_.push_back({points[i], len2 > 0 ? 1.f / len2 : 0.f, delta});
    }
    int count = static_cast<int>(segments_.size());
    nodes_.reserve(static_cast<std::size_t>(2 * (count / kLeafSegments + 1)));
    build(0, count);
}

int SegmentTree::build(int first, int count) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({{}, first, {}, count});
    Vec3 lo, hi;
    if (count > kLeafSegments) {
        // An inner box is its children's together: each segment is looked at once, not once a level.
        const int half = count / 2;
        const int left = build(first, half);
        const int right = build(first + half, count - half);
        const Node& a = nodes_[static_cast<std::size_t>(left)];
        const Node& b = nodes_[static_cast<std::size_t>(right)];
        lo = vmin(a.lo, b.lo);
        hi = vmax(a.hi, b.hi);
        nodes_[static_cast<std::size_t>(index)].first = right;
        nodes_[static_cast<std::size_t>(index)].count = 0;
    } else {
        lo = hi = segments_[static_cast<std::size_t>(first)].start;
        for (int i = first; i < first + count; ++i) {
            const Segment& s = segments_[static_cast<std::size_t>(i)];
            lo = vmin(lo, vmin(s.start, s.start + s.delta));
            hi = vmax(hi, vmax(s.start, s.start + s.delta));
        }
    }
    nodes_[static_cast<std::size_t>(index)].lo = lo;
    nodes_[static_cast<std::size_t>(index)].hi = hi;
    return index;
}

PolylineProjection SegmentTree::nearest(Vec3 position) const {
    PolylineProjection best;
    if (segments_.empty()) return best;
    const Vec3 first = segments_[0].start;
    best = {0, 0, first, (first - position).sqrLength()};
    if (nodes_.empty()) return best;
    best.sqrDistance = std::numeric_limits<float>::infinity();

    // Depth is log2 of the leaf count; 64 covers any polyline that fits in memory.
    struct Pending {
        int node;
        float sqrDistance; // to the node's box
    };
    Pending stack[64];
    int top = 0;
    stack[top++] = {0, sqrDistanceToBox(position, nodes_[0].lo, nodes_[0].hi)};
    while (top > 0) {
        const Pending pending = stack[--top];
        // Equal counts as "may hold a better one" so that the lower-segment rule sees ties.
        if (pending.sqrDistance > best.sqrDistance) continue;
        const Node& node = nodes_[static_cast<std::size_t>(pending.node)];
        if (node.count == 0) {
            int left = pending.node + 1, right = node.first;
            const Node& l = nodes_[static_cast<std::size_t>(left)];
            const Node& r = nodes_[static_cast<std::size_t>(right)];
            float dl = sqrDistanceToBox(position, l.lo, l.hi), dr = sqrDistanceToBox(position, r.lo, r.hi);
            // Nearer child on top of the stack, so it tightens the bound first.
            if (dl <= dr) {
                stack[top++] = {right, dr};
                stack[top++] = {left, dl};
            } else {
                stack[top++] = {left, dl};
                stack[top++] = {right, dr};
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const Segment& s = segments_[static_cast<std::size_t>(i)];
            float t = dot(position - s.start, s.delta) * s.inverseSqrLength;
            t = t < 0 ? 0.f : (t > 1 ? 1.f : t);
            Vec3 p = s.start + s.delta * t;
            float d2 = (p - position).sqrLength();
            if (d2 < best.sqrDistance || (d2 == best.sqrDistance && i < best.segment)) best = {i, t, p, d2};
        }
    }
    return best;
}

} // namespace hl
