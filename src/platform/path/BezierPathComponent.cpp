/*
 * Keeps a path's shape as it was given and derives the world-space path on demand. Edits only mark
 * the built path stale and notify; the next query goes through path(), which rebuilds if the shape
 * or the object's place in the world has changed.
 */
#include "platform/path/BezierPathComponent.h"

namespace hl {

void BezierPathComponent::setShape(PathShape shape) {
    shape_ = std::move(shape);
    edited();
}

void BezierPathComponent::setSpace(PathSpace space) {
    if (space == space_) return;
    space_ = space;
    edited();
}

void BezierPathComponent::setAnchors(std::vector<Vec3> anchors) {
    shape_.anchors = std::move(anchors);
    edited();
}

void BezierPathComponent::setAnchor(std::size_t index, Vec3 position) {
    if (index >= shape_.anchors.size()) return;
    shape_.anchors[index] = position;
    edited();
}

void BezierPathComponent::setClosed(bool closed) {
    if (closed == shape_.closed) return;
    shape_.closed = closed;
    edited();
}

void BezierPathComponent::edited() {
    // Set before notifying, so a listener that queries the path already gets the new shape.
    stale_ = true;
    changed_.notify();
}

const BezierPath& BezierPathComponent::path() const {
    // Both keys stay 0 in world space, so moving the object causes no rebuild there.
    uint64_t pose = 0, chain = 0;
    if (space_ == PathSpace::Local) {
        // Versions only grow, so the same sum over the same chain means nothing moved.
        chain = 0xcbf29ce484222325ull;
        for (const SceneObject* o = &object(); o; o = o->parent()) {
            pose += o->transformVersion();
            // The version sum alone could match after a change of parent, so the ids are hashed in
            // order from the object to the root.
            chain = (chain ^ o->uid()) * 0x100000001b3ull;
        }
    }
    if (!stale_ && pose == poseKey_ && chain == chainKey_) return built_;
    PathShape placed = shape_;
    if (space_ == PathSpace::Local) {
        Mat4 toWorld = object().localToWorld();
        for (Vec3& a : placed.anchors)
            a = toWorld.transformPoint(a);
        // Up is a direction, so it takes the rotation but neither the translation nor the scale.
        placed.up = object().rotation() * shape_.up;
    }
    built_.setShape(std::move(placed));
    poseKey_ = pose;
    chainKey_ = chain;
    stale_ = false;
    return built_;
}

} // namespace hl
