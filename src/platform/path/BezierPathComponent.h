#pragma once
// A Bezier path as scene content: the anchors live on an object, the queries answer in
// world space.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/path/BezierPath.h"

namespace hl {

/// Where a path component's anchors are given.
enum class PathSpace {
    Local, ///< in the object's space: moving, turning or scaling the object carries the path
    World, ///< in world space, whatever the object does
};

/// Holds a path's shape and answers every query for the path as it stands in the world now.
/// Distances, spacing and lengths are world units. Subscribers hear of every edit of the
/// shape; moving the object changes the answers without a notification.
class BezierPathComponent : public ComponentBase<BezierPathComponent> {
  public:
    BezierPathComponent() = default;
    explicit BezierPathComponent(PathShape shape, PathSpace space = PathSpace::Local)
        : shape_(std::move(shape)), space_(space) {}

    const PathShape& shape() const { return shape_; }
    PathSpace space() const { return space_; }
    void setShape(PathShape shape);
    void setSpace(PathSpace space);
    void setAnchors(std::vector<Vec3> anchors);
    /// Ignored when `index` is not an anchor.
    void setAnchor(std::size_t index, Vec3 position);
    void setClosed(bool closed);

    /// The path in world space, re-sampled when the shape or the object's pose has changed.
    const BezierPath& path() const;

    float length() const { return path().length(); }
    Vec3 pointAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return path().pointAtDistance(d, mode);
    }
    Quat rotationAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return path().rotationAtDistance(d, mode);
    }
    PathPose poseAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return path().poseAtDistance(d, mode);
    }
    Vec3 directionAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return path().directionAtDistance(d, mode);
    }
    Vec3 normalAtDistance(float d, EndOfPath mode = EndOfPath::Loop) const {
        return path().vertices().normalAtDistance(d, mode);
    }
    Vec3 pointAtTime(float t, EndOfPath mode = EndOfPath::Loop) const { return path().pointAtTime(t, mode); }
    Quat rotationAtTime(float t, EndOfPath mode = EndOfPath::Loop) const {
        return path().rotationAtTime(t, mode);
    }
    Vec3 closestPointOnPath(Vec3 position) const { return path().closestPointOnPath(position); }
    float closestDistanceAlongPath(Vec3 position) const { return path().closestDistanceAlongPath(position); }
    float closestTimeOnPath(Vec3 position) const { return path().vertices().closestTimeOnPath(position); }

    /// Called after every edit of the shape or the space.
    ChangeNotifier::Id subscribe(std::function<void()> listener) {
        return changed_.subscribe(std::move(listener));
    }
    void unsubscribe(ChangeNotifier::Id id) { changed_.unsubscribe(id); }

  private:
    void edited();

    PathShape shape_;
    PathSpace space_ = PathSpace::Local;
    ChangeNotifier changed_;
    // The world-space path, and the object poses it was built for.
    mutable BezierPath built_;
    mutable uint64_t poseKey_ = 0, chainKey_ = 0;
    mutable bool stale_ = true;
};

} // namespace hl
