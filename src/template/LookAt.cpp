/*
 * Keeps a label parallel to the screen, and at its start sends the parent canvas up to a fixed
 * height if that carries the money tag.
 */
#include "template/LookAt.h"

#include <functional>

#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"

namespace hatchline {
namespace {
constexpr float kRiseHeight = 40.f, kRiseSeconds = 1.f;
} // namespace

void LookAt::start() {
    hl::SceneObject* canvas = object().parent();
    if (!canvas || !canvas->compareTag(tags::MoneyCnv)) return;
    // Only the height moves; whatever else places the canvas keeps x and z.
    const hl::Handle<hl::SceneObject> target = canvas->handle();
    // The outer function reads the starting height and returns the step function: from height 10,
    // t = 0.5 gives 25.
    world().tweens().add(target, kRiseSeconds, [target]() -> std::function<void(float)> {
        const float from = target->position().y;
        return [target, from](float t) {
            // The canvas may be destroyed while it rises.
            if (hl::SceneObject* rising = target.get()) {
                hl::Vec3 position = rising->position();
                position.y = from + (kRiseHeight - from) * t;
                rising->setPosition(position);
            }
        };
    });
}

void LookAt::update() {
    // Copies the camera's rotation instead of aiming at its position, so labels do not tilt
    // towards the edges of the screen.
    if (const hl::Camera* camera = hl::Camera::mainOf(world()))
        object().setRotation(camera->object().rotation());
}

} // namespace hatchline
