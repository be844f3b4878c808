#pragma once
// The board and the speed control ride on the camera rig but keep their own tilt and world
// height while the view moves.
#include <cmath>
#include <cstring>

#include "platform/core/SceneObject.h"

namespace hatchline {

/// The last world rotation looked at and its Euler angles: the rig mostly slides, and angles
/// cost more to work out than to remember.
struct SeenTurn {
    hl::Quat rotation;
    hl::Vec3 angles;
    bool seen = false;
};

/// Puts `object` back to the tilt `rot.x` and the world height `posy` where it drifted off.
/// Writes only when off: a write counts as a move, and moves rebuild the physics' broad phase.
inline void holdOnRig(hl::SceneObject& object, hl::Vec3 rot, float posy, SeenTurn& seen) {
    constexpr float kSlack = 1e-4f;
    const hl::Quat turn = object.rotation();
    // Bit for bit, so that the angles are exactly those a fresh reading gives.
    if (!seen.seen || std::memcmp(&turn, &seen.rotation, sizeof turn) != 0)
        seen = {turn, turn.eulerAngles(), true};
    const hl::Vec3 angles = seen.angles;
    if (std::fabs(angles.x - rot.x) > kSlack) object.setEulerAngles({rot.x, angles.y, angles.z});
    const hl::Vec3 at = object.position();
    if (std::fabs(at.y - posy) > kSlack) object.setPosition({at.x, posy, at.z});
}

} // namespace hatchline
