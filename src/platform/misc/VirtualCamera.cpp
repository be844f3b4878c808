/*
 * Chooses which virtual camera drives the view and moves the brain's object to it. Cameras enter
 * and leave a per-world list as they are enabled and disabled, and live() scans that list for the
 * winner. On each late update the brain compares the winner with the camera it last followed,
 * starts a new blend when they differ, and writes the blended pose to its own object.
 */
#include "platform/misc/VirtualCamera.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hl {

namespace {
struct VirtualCameras {
    std::vector<Handle<VirtualCamera>> enabled; // enabled and on active objects
    uint64_t enableCount = 0;
};
} // namespace

VirtualCamera* VirtualCamera::find(const World& world) {
    return world.findObjectOfType<VirtualCamera>();
}

VirtualCamera* VirtualCamera::live(World& world) {
    auto* cameras = world.staticsIfAny<VirtualCameras>();
    if (!cameras) return nullptr;
    VirtualCamera* best = nullptr;
    for (const auto& h : cameras->enabled) {
        VirtualCamera* c = h.in(world);
        if (!c) continue;
        // With priorities 10, 20, 20 enabled in that order, the third camera wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->enabledAt_ > best->enabledAt_))
            best = c;
    }
    return best;
}

void VirtualCamera::onEnable() {
    auto& cameras = world().statics<VirtualCameras>();
    // Enabling a camera again gives it a newer number, so it then wins ties against cameras of
    // equal priority.
    enabledAt_ = ++cameras.enableCount;
    std::erase_if(cameras.enabled, [](const Handle<VirtualCamera>& h) { return !h; });
    cameras.enabled.emplace_back(this);
}

void VirtualCamera::onDisable() {
    auto& cameras = world().statics<VirtualCameras>();
    std::erase_if(cameras.enabled, [this](const Handle<VirtualCamera>& h) { return !h || h.get() == this; });
}

void CameraBrain::lateUpdate() {
    VirtualCamera* target = VirtualCamera::live(world());
    if (!target) return;
    SceneObject& self = object();
    if (target != live_.in(world())) {
        live_ = target;
        blendElapsed_ = 0;
        blendDuration_ = hadLive_ ? std::max(0.f, target->blendTime) : 0.f;
        // The blend starts from the object's present pose, so a switch in the middle of a blend
        // carries on without a jump.
        fromPosition_ = self.position();
        fromRotation_ = self.rotation();
        hadLive_ = true;
        held_ = false;
    }
    blendElapsed_ += world().time().deltaTime;
    float t = blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f) : 1.f;
    const bool done = t >= 1.f;
    // Eases in and out: 0.25 becomes 0.156, while 0 and 1 stay as they are.
    t = t * t * (3.f - 2.f * t);
    const SceneObject& view = target->object();
    if (&view == &self) return;
    if (done && held_ && view.chainStamp() == viewStamp_ && self.chainStamp() == heldStamp_) return;
    self.setPosition(lerpUnclamped(fromPosition_, view.position(), t));
    self.setRotation(slerp(fromRotation_, view.rotation(), t));
    held_ = done;
    viewStamp_ = view.chainStamp();
    // Taken after the pose is written, so the brain's own write does not count as a move next
    // frame.
    heldStamp_ = self.chainStamp();
}

} // namespace hl
