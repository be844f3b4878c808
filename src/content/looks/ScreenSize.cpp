/*
 * Converts between world size and screen size for a perspective view, and keeps one camera handle
 * per world so that repeated callers skip the lookup. The overload taking a world looks the main
 * camera up on each call.
 */
#include "content/looks/ScreenSize.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"

namespace hatchline {

namespace {

struct ViewingCamera {
    hl::Handle<hl::Camera> camera;
};

} // namespace

hl::Camera* viewingCamera(hl::World& world) {
    ViewingCamera& kept = world.statics<ViewingCamera>();
    hl::Camera* camera = kept.camera.get();
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = hl::Camera::mainOf(world); // a new scene brings its own
        kept.camera = camera;
    }
    return camera;
}

float pixelsPerUnitAt(const hl::World& world, hl::Vec3 at) {
    const hl::Camera* camera = hl::Camera::mainOf(world);
    return camera ? pixelsPerUnitAt(*camera, at) : 0;
}

float pixelsPerUnitAt(const hl::Camera& camera, hl::Vec3 at) {
    const hl::World& world = camera.world();
    if (world.screenHeight() <= 0) return 0;
    const float depth = camera.worldToScreenPoint(at).z;
    if (depth <= 0.01f) return 0;
    // The view's height in world units at that depth divides the screen's height: 90 degrees at
    // depth 10 shows 20 units, so 1920 pixels give 96 per unit.
    return static_cast<float>(world.screenHeight()) /
           (2 * std::tan(camera.verticalFieldOfView() * hl::kDeg2Rad / 2) * depth);
}

} // namespace hatchline
