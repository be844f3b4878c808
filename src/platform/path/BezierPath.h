#pragma once
// The path kit: a smooth path through anchor points, made of cubic Bezier segments and
// answered from its evenly spaced samples.
#include <array>
#include <functional>
#include <vector>

#include "platform/path/ChangeNotifier.h"
#include "platform/path/VertexPath.h"

namespace hl {

/// Everything that decides the curve of a path.
struct PathShape {
    std::vector<Vec3> anchors;
    /// A closed path runs on from its last anchor back to its first.
    bool closed = false;
    /// Handle length as a fraction of the chord to the neighbouring anchor. 0 gives straight
    /// segments; 1/3 follows a circle through evenly spaced anchors on it.
    float smoothing = 1.f / 3.f;
    /// Distance between consecutive samples (0.1 when not positive).
    float spacing = 0.1f;
    /// The normals lean towards this; a path in a horizontal plane has normal `up`.
    Vec3 up = Vec3::up();
};

/// Point of a cubic Bezier segment at t in 0..1.
Vec3 cubicBezier(const std::array<Vec3, 4>& controls, float t);

/// A path made smooth through its anchors: the handles of each anchor lie along the bisector
/// of the directions to its neighbours, so the curve passes each anchor without a corner.
/// Editing the shape re-samples the path and then notifies the subscribers.
class BezierPath {
  public:
    /// An empty path: length 0, every point the origin.
    BezierPath() = default;
    explicit BezierPath(PathShape shape);

    const PathShape& shape() const { return shape_; }
    /// Replaces the whole shape.
    void setShape(PathShape shape);
    void setAnchors(std::vector<Vec3> anchors);
    /// Ignored when `index` is not an anchor.
    void setAnchor(std::size_t index, Vec3 position);
    void setClosed(bool closed);

    int segmentCount() const;
    /// Controls of segment i: its anchor, that anchor's outgoing handle, the next anchor's
    /// incoming handle, the next anchor.
    std::array<Vec3, 4> segment(int index) const;

    const VertexPath& vertices() const { return vertices_; }

    float length() const { return vertices_.length(); }
    Vec3 pointAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.pointAtDistance(d, mode);
    }
    Quat rotationAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.rotationAtDistance(d, mode);
    }
    PathPose poseAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.poseAtDistance(d, mode);
    }
    Vec3 directionAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.directionAtDistance(d, mode);
    }
    Vec3 pointAtTime(float t, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.pointAtTime(t, mode);
    }
    Quat rotationAtTime(float t, EndOfPath mode = EndOfPath::Loop) const {
        return vertices_.rotationAtTime(t, mode);
    }
    Vec3 closestPointOnPath(Vec3 position) const { return vertices_.closestPointOnPath(position); }
    float closestDistanceAlongPath(Vec3 position) const {
        return vertices_.closestDistanceAlongPath(position);
    }

    /// Called after every edit of the shape.
    ChangeNotifier::Id subscribe(std::function<void()> listener) {
        return changed_.subscribe(std::move(listener));
    }
    void unsubscribe(ChangeNotifier::Id id) { changed_.unsubscribe(id); }

  private:
    void rebuild();

    PathShape shape_;
    // Two per anchor: incoming, outgoing.
    std::vector<Vec3> handles_;
    VertexPath vertices_;
    ChangeNotifier changed_;
};

} // namespace hl
