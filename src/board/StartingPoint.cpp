/*
 * Opens and closes the launch point by distance. Each physics step asks blocked() and keeps the
 * capsule trigger, the colour and isAvailable in step; the trigger's enabled flag doubles as the
 * record of the previous state. The trigger callbacks change only the colour, while a dragged dino
 * hovers over the point.
 */
#include "board/StartingPoint.h"

#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace hatchline {
namespace {

constexpr hl::Color kAvailable = hl::Color::bytes(50, 200, 69);
constexpr hl::Color kHovered = hl::Color::bytes(20, 229, 32);
constexpr hl::Color kUnavailable = hl::Color::bytes(140, 140, 140);

bool within(const hl::SceneObject& a, const hl::SceneObject& b, float reach) {
    // The comparison is strict: at a reach of 40, a unit exactly 40 away no longer blocks.
    return hl::distance(a.position(), b.position()) < reach;
}

} // namespace

void StartingPoint::start() {
    hl::SceneObject* hub = world().find(names::Grabber);
    grab = hl::Handle<Grabber>(hub ? hub->getComponent<Grabber>() : nullptr);
}

// Only the back of the ally list and the front of the enemy list are measured; the units between
// them are ignored. Without a board nothing blocks.
bool StartingPoint::blocked() const {
    const Grabber* board = grab.get();
    if (!board) return false;
    // A last ally that no longer exists blocks nothing, like a first enemy that is gone.
    if (!board->trueListCh.empty())
        if (const hl::SceneObject* newest = board->trueListCh.back().get();
            newest && within(object(), *newest, spacing))
            return true;
    if (!board->trueListEnem.empty())
        if (const hl::SceneObject* first = board->trueListEnem.front().get();
            first && within(object(), *first, enemyReach))
            return true;
    return false;
}

void StartingPoint::fixedUpdate() {
    auto* trigger = getComponent<hl::CapsuleCollider>();
    if (!trigger) return;
    if (blocked()) {
        // The trigger must go off first, because ColorControl() returns without greying while it
        // is still enabled.
        trigger->setEnabled(false);
        ColorControl();
    } else if (!trigger->enabled()) {
        // Runs only on the change from closed to open, so the hover colour is not painted over at
        // every step.
        trigger->setEnabled(true);
        setColor(kAvailable);
        isAvailable = true;
    }
}

void StartingPoint::ColorControl() {
    auto* trigger = getComponent<hl::CapsuleCollider>();
    if (!trigger || trigger->enabled()) return;
    setColor(kUnavailable);
    isAvailable = false;
}

void StartingPoint::onTriggerEnter(hl::Collider& other) {
    const Grabber* board = grab.get();
    if (enabled() && other.object().compareTag(tags::drag) && board && board->selectedObject)
        setColor(kHovered);
}

void StartingPoint::onTriggerExit(hl::Collider& other) {
    if (other.object().compareTag(tags::drag) && enabled()) setColor(kAvailable);
}

void StartingPoint::setColor(hl::Color color) {
    if (startPointMat) startPointMat->color = color;
}

} // namespace hatchline
