/*
 * Carries a unit along a bezier path by keeping one number, the distance travelled, and placing
 * the unit at the matching pose each frame. That distance is measured from the unit's position at
 * the start and again whenever the path changes, so the unit continues from where it stands.
 */
#include "battle/PathFollower.h"

#include "core/SceneHubs.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"

namespace hatchline {

hl::BezierPathComponent* PathFollower::battlePathOf(hl::World& world) {
    hl::SceneObject* path = findHub(world, names::BattlePath);
    return path ? path->getComponent<hl::BezierPathComponent>() : nullptr;
}

void PathFollower::start() {
    hl::BezierPathComponent* path = battlePath.get();
    if (!path) return;
    // onDestroy unsubscribes, so the listener never outlives this follower.
    listening_.path = battlePath;
    listening_.id = path->subscribe([this] { OnPathChanged(); });
    hl::SceneObject& unit = object();
    // Snapped onto the path first, so the distance measured next belongs to the unit's actual
    // place.
    unit.setPosition(path->closestPointOnPath(unit.position()));
    distanceTravelled = path->closestDistanceAlongPath(unit.position());
}

void PathFollower::update() {
    hl::BezierPathComponent* path = battlePath.get();
    if (!path || isPaused) return;
    // A speed of 5 over a 0.02 s frame adds 0.1; endOfPathInstruction decides what happens past
    // the end.
    distanceTravelled += speed * world().time().deltaTime;
    hl::SceneObject& unit = object();
    const hl::PathPose pose = path->poseAtDistance(distanceTravelled, endOfPathInstruction);
    unit.setPosition(pose.point);
    unit.setRotation(pose.rotation);
}

void PathFollower::onDestroy() {
    // An id of zero means no subscription was made.
    if (hl::BezierPathComponent* path = listening_.path.get(); path && listening_.id)
        path->unsubscribe(listening_.id);
}

void PathFollower::OnPathChanged() {
    if (hl::BezierPathComponent* path = battlePath.get())
        distanceTravelled = path->closestDistanceAlongPath(object().position());
}

hl::Quat PathFollower::GetRotaionOfTrans(hl::Vec3 trns) const {
    hl::BezierPathComponent* path = battlePath.get();
    if (!path) return hl::Quat::identity();
    hl::Vec3 nearest = path->closestPointOnPath(trns);
    return path->rotationAtDistance(path->closestDistanceAlongPath(nearest), hl::EndOfPath::Loop);
}

} // namespace hatchline
