/*
 * Eases an egg shell between its rest position and a raised one, depending on whether the shared
 * Grabber's selected object is the shell's parent. The start method must record the rest position
 * before lateUpdate offsets it.
 */
#include "content/looks/CarryLooks.h"
#include "core/SceneHubs.h"

#include <algorithm>

#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"

namespace hatchline {

void LiftWhileCarried::start() {
    if (hl::SceneObject* hub = findHub(world(), names::Grabber))
        grab_ = hl::Handle<Grabber>(hub->getComponent<Grabber>());
    rest_ = object().localPosition();
}

void LiftWhileCarried::lateUpdate() {
    hl::SceneObject* root = object().parent();
    const Grabber* hub = grab_.get();
    if (!root || !hub) return;
    const float target = hub->selectedObject.get() == root ? lift : 0;
    if (raised_ == target) return;
    const float step = speed * world().time().unscaledDeltaTime;
    // Clamping lands exactly on the target, so the equality test above ends the motion; 0.7 units
    // at speed 5 take 0.14 s.
    raised_ = target > raised_ ? std::min(target, raised_ + step) : std::max(target, raised_ - step);
    // Up in the world, whichever way the dino's root is turned on the board.
    const hl::Vec3 up = root->rotation().inverse() * hl::Vec3::up();
    object().setLocalPosition(rest_ + up * raised_);
}

} // namespace hatchline
