#pragma once
// Bounding-volume tree over the segments of a polyline, for nearest-point queries.
#include <span>
#include <vector>

#include "platform/math/Vec.h"

namespace hl {

/// Where a position projects onto a polyline.
struct PolylineProjection {
    /// Segment i joins points i and i + 1; -1 when the polyline has no points.
    int segment = -1;
    /// 0..1 along the segment.
    float t = 0;
    Vec3 point;
    float sqrDistance = 0;
};

/// Boxes over runs of consecutive segments. Consecutive samples of a path lie close together,
/// so splitting the index range in halves gives tight boxes without any sorting.
class SegmentTree {
  public:
    SegmentTree() = default;
    explicit SegmentTree(std::span<const Vec3> points);

    /// Nearest point of the polyline to `position`. On equal distances the lower segment wins.
    PolylineProjection nearest(Vec3 position) const;

  private:
    struct Node {
        Vec3 lo;
        int first; // leaf: first segment; inner: index of the right child (the left is next)
        Vec3 hi;
        int count; // leaf: number of segments; inner: 0
    };
    // A segment ready for projection, without a division per query.
    struct Segment {
        Vec3 start;
        float inverseSqrLength; // 0 for a segment of no length
        Vec3 delta;
    };
    int build(int first, int count);

    std::vector<Node> nodes_;
    // A lone point is kept as one segment of no length.
    std::vector<Segment> segments_;
};

} // namespace hl
