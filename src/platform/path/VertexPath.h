#pragma once
// A path as evenly spaced samples: the form every query of the path kit answers from.
#include <vector>

#include "platform/math/Quat.h"
#include "platform/path/SegmentTree.h"

namespace hl {

/// What a distance beyond either end of a path means.
enum class EndOfPath {
    Loop,    ///< wraps around to the other end
    Reverse, ///< ping-pongs: past the end the path is walked back
    Stop,    ///< stays at the end
};

/// A distance brought onto the path by an end-of-path mode.
struct PathLocation {
    /// 0..length.
    float distance = 0;
    /// True where the mode walks the path towards its start (the returning half of Reverse).
    bool backwards = false;
};

/// Where a distance along a path puts a follower, and how it faces.
struct PathPose {
    Vec3 point;
    Quat rotation;
};

/// A polyline with cumulative distances, tangents and normals at its points, measured along
/// the polyline itself: the point at distance d is exactly d from the start along it.
class VertexPath {
  public:
    VertexPath() = default;
    /// `points` in travel order. A closed path's last point is its first one again (added
    /// when missing). Normals are `up` with the tangent taken out.
    VertexPath(std::vector<Vec3> points, bool closed, Vec3 up = Vec3::up());

    bool closed() const { return closed_; }
    float length() const { return distances_.empty() ? 0.f : distances_.back(); }
    const std::vector<Vec3>& points() const { return points_; }
    /// Distance from the start to each point.
    const std::vector<float>& distances() const { return distances_; }
    const std::vector<Vec3>& normals() const { return normals_; }

    PathLocation locate(float distance, EndOfPath mode) const;

    Vec3 pointAtDistance(float distance, EndOfPath mode = EndOfPath::Loop) const;
    /// Forward along increasing distance (whatever way the mode walks), up from the normal.
    Quat rotationAtDistance(float distance, EndOfPath mode = EndOfPath::Loop) const;
    /// Unit tangent along increasing distance.
    Vec3 directionAtDistance(float distance, EndOfPath mode = EndOfPath::Loop) const;
    Vec3 normalAtDistance(float distance, EndOfPath mode = EndOfPath::Loop) const;
    /// Point and rotation at once, the span looked up once (a unit on the path asks every frame).
    PathPose poseAtDistance(float distance, EndOfPath mode = EndOfPath::Loop) const;

    /// The same queries with the distance given as a fraction of the length.
    Vec3 pointAtTime(float t, EndOfPath mode = EndOfPath::Loop) const {
        return pointAtDistance(t * length(), mode);
    }
    Quat rotationAtTime(float t, EndOfPath mode = EndOfPath::Loop) const {
        return rotationAtDistance(t * length(), mode);
    }

    /// Nearest point of the polyline (not only of its samples) to `position`.
    Vec3 closestPointOnPath(Vec3 position) const { return project(position).point; }
    /// Distance along the path of that point; on a closed path in [0, length).
    float closestDistanceAlongPath(Vec3 position) const;
    float closestTimeOnPath(Vec3 position) const;
    PolylineProjection project(Vec3 position) const { return tree_.nearest(position); }

  private:
    struct Span {
        std::size_t index; // point before the distance
        float t;           // 0..1 towards the next point
    };
    Span spanAt(float onPathDistance) const;
    static Vec3 blendAt(const std::vector<Vec3>& unitVectors, Span span);

    std::vector<Vec3> points_;
    std::vector<float> distances_;
    std::vector<Vec3> tangents_;
    std::vector<Vec3> normals_;
    SegmentTree tree_;
    bool closed_ = false;
};

} // namespace hl
