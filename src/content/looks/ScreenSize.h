#pragma once
// How big a thing in the world looks on the screen, for labels that must stay readable however
// far up the field they float.
#include "platform/math/Vec.h"

namespace hl {
class Camera;
class World;
} // namespace hl

namespace hatchline {

/// The world's main camera, kept between calls: the field's labels ask every frame, each of
/// them, and must not search the world for it; looked up again once it is gone or switched off.
hl::Camera* viewingCamera(hl::World& world);
/// Screen pixels per world unit at `at` through the main camera; 0 without a camera or screen,
/// or when `at` lies behind the camera.
float pixelsPerUnitAt(const hl::World& world, hl::Vec3 at);
/// The same through `camera`.
float pixelsPerUnitAt(const hl::Camera& camera, hl::Vec3 at);

} // namespace hatchline
