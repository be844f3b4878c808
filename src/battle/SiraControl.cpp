/*
 * Reacts to what a unit's lane trigger touches: it halts the unit behind others, starts fights
 * with enemies and bosses, and sets it walking again. The component sits on a child of the unit,
 * so the unit itself is `object().parent()`. Enter and stay contacts pass the `ignores` guard, are
 * sorted by marker name and tag, and record the marker through `stopAt`. That record is cleared by
 * the exit contact, or by `fixedUpdate` when the marker went away without one. `waitingOn` is read
 * across units, to spot two that wait on each other.
 */
#include "battle/SiraControl.h"
#include "core/SceneHubs.h"

#include "battle/Attack.h"
#include "battle/AttackEnemy.h"
#include "battle/Boss.h"
#include "battle/PathFollower.h"
#include "battle/UnitParts.h"
#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace hatchline {
namespace {

// False for an object without a parent, so a true result also lets the callers dereference
// `other.parent()`.
bool parentTagged(const hl::SceneObject& object, const char* tag) {
    return object.parent() && object.parent()->compareTag(tag);
}

// Null covers both a missing model and a model without a `T`. Callers use this to tell the two
// sides apart: `Attack` is looked up on the one that attacks an enemy, `AttackEnemy` on the one
// that hits back.
template <class T> T* onModel(hl::SceneObject* root) {
    hl::SceneObject* body = unit::model(root);
    return body ? body->getComponent<T>() : nullptr;
}

} // namespace

void SiraControl::start() {
    if (hl::SceneObject* hub = findHub(world(), names::Grabber))
        grab = hl::Handle<Grabber>(hub->getComponent<Grabber>());
}

// The flag is kept beside the handle because a destroyed marker and no marker both read as null;
// only `stopped_` tells `fixedUpdate` that there was something to wait at.
void SiraControl::stopAt(hl::SceneObject& marker) {
    stoppedAt_ = marker.handle();
    stopped_ = true;
}

// If the model carries an `Attack`, its `currentEnemy` alone decides and `AttackEnemy` is not
// looked at. A handle whose opponent is gone counts as no fight.
bool SiraControl::fighting() const {
    hl::SceneObject* self = object().parent();
    if (const Attack* fight = onModel<Attack>(self)) return bool(fight->currentEnemy);
    if (const AttackEnemy* fight = onModel<AttackEnemy>(self)) return bool(fight->currentAlly);
    return false;
}

void SiraControl::fixedUpdate() {
    if (!stopped_) return;
    const hl::SceneObject* marker = stoppedAt_.get();
    const auto* box = marker ? marker->getComponent<hl::BoxCollider>() : nullptr;
    // The marker still holds the unit while it exists, is active and has no disabled box. One
    // without a `BoxCollider` is judged by its active state alone.
    if (marker && marker->activeInHierarchy() && (!box || box->enabled())) return;
    // The record is dropped before the fight check, so a fighting unit forgets the marker too and
    // is not woken from here on a later step.
    stopped_ = false;
    stoppedAt_ = nullptr;
    hl::SceneObject* self = object().parent();
    if (!self || fighting()) return;
    unit::setPaused(self, false);
    unit::setModelControl(self, control::Walking);
}

// A disabled trigger, or a unit without an enabled follower, reacts to nothing. Two `ArkaT`
// markers touching each other are passed over as well. The exit handler uses the same guard, so an
// ignored contact releases nobody either.
bool SiraControl::ignores(const hl::SceneObject& other) const {
    if (!enabled()) return true;
    PathFollower* walker = unit::follower(object().parent());
    if (!walker || !walker->enabled()) return true;
    return other.compareTag(tags::ArkaT) && object().compareTag(tags::ArkaT);
}

// The two conditions can hold at once. The callers then set the standing pose first and start the
// fight after it, so the fighting pose is the one that stays.
bool SiraControl::meetsRayLayer(const hl::SceneObject& other) const {
    return other.name == names::RayLayer &&
           (other.compareTag(tags::ArkaT) || parentTagged(other, tags::Enemy));
}

void SiraControl::fightEnemy(hl::SceneObject& self, hl::SceneObject& enemy, bool firstContact) {
    // An enemy that walks into another waits behind it: neither side could ever win that fight.
    if (self.compareTag(tags::Enemy)) {
        // Only the pose changes here, as the contact handlers have paused `self` before calling.
        unit::setModelControl(&self, control::Standing);
        return;
    }
    // `self` is already paused by the caller, so only the enemy needs halting here.
    unit::setPaused(&enemy, true);
    unit::setModelControl(&self, control::Fighting);
    unit::setModelControl(&enemy, control::Fighting);
    if (Attack* fight = onModel<Attack>(&self)) {
        // `onTriggerExit` switches this component off again when the enemy's marker leaves, so
        // each new fight has to enable it.
        fight->setEnabled(true);
        fight->currentEnemy = enemy.handle();
    }
    // Each side holds a handle to the other, and `fighting()` reads exactly these two fields to
    // decide whether a unit may walk on.
    if (AttackEnemy* back = onModel<AttackEnemy>(&enemy)) back->currentAlly = self.handle();
    // `onTriggerStay` comes through here again for as long as the contact lasts. The links and
    // poses above can be set repeatedly, while the mesh layers and the light are set on the first
    // contact only.
    if (!firstContact) return;
    unit::setMeshLayer(&self, layers::Water);
    unit::setMeshLayer(&enemy, layers::Water);
    if (Grabber* hub = grab.get()) unit::setControl(hub->_Light.get(), 1);
}

// Searches the enemy's direct children for a lane trigger whose `waitingOn` is `self`. Example:
// enemy E stopped at ally A's marker, so E's trigger holds A; when A then touches E's rear, this
// is true and A fights instead of queueing.
bool SiraControl::waitsOnMe(const hl::SceneObject& enemy, const hl::SceneObject& self) {
    if (!enemy.compareTag(tags::Enemy)) return false;
    for (const hl::SceneObject* child : enemy.children())
        if (auto* lane = child->getComponent<SiraControl>(); lane && lane->waitingOn.get() == &self)
            return true;
    return false;
}

void SiraControl::fightBoss(hl::SceneObject& self, hl::SceneObject& boss) {
    if (Boss* spawner = boss.getComponent<Boss>()) spawner->isAttacked = true;
    // The boss branch of `onTriggerEnter` neither pauses the unit nor calls `stopAt`, so the pause
    // belongs here and `fixedUpdate` has no marker by which to end it.
    unit::setPaused(&self, true);
    unit::setModelControl(&self, control::Fighting);
    unit::setModelControl(&boss, control::Fighting);
    if (Attack* fight = onModel<Attack>(&self)) {
        fight->setEnabled(true);
        fight->currentEnemy = boss.handle();
    }
    // A boss fights the first ally to reach it; one that reaches it as well (marching in fast
    // behind the first) hits it too and is next.
    if (AttackEnemy* back = onModel<AttackEnemy>(&boss); back && !back->currentAlly)
        back->currentAlly = self.handle();
    unit::setMeshLayer(&self, layers::Water);
    unit::setMeshLayer(&boss, layers::Water);
    if (Grabber* hub = grab.get()) unit::setControl(hub->_Light.get(), 1);
}

void SiraControl::onTriggerEnter(hl::Collider& collider) {
    hl::SceneObject& other = collider.object();
    hl::SceneObject* self = object().parent();
    if (!self || ignores(other)) return;
    // The branches exclude one another and the first match wins, so a contact that counts as a
    // `RayLayer` is not tested against the rules below.
    if (meetsRayLayer(other)) {
        unit::setPaused(self, true);
        stopAt(other);
        if (other.compareTag(tags::ArkaT)) {
            unit::setModelControl(self, control::Standing);
            // This is what `waitsOnMe` reads from the other unit's side, so it has to name the
            // unit and not its marker.
            waitingOn = other.parent() ? other.parent()->handle() : nullptr;
        }
        if (parentTagged(other, tags::Enemy)) fightEnemy(*self, *other.parent(), true);
    } else if (other.name == names::ArkaEnemy) {
        unit::setPaused(self, true);
        stopAt(other);
        unit::setModelControl(self, control::Standing);
        // Touching an enemy's rear normally just queues the unit; it becomes a fight only when
        // that enemy already waits on this unit.
        if (other.parent() && waitsOnMe(*other.parent(), *self)) fightEnemy(*self, *other.parent(), true);
    } else if (other.compareTag(tags::OnT)) {
        ArkaCh = other.parent() ? other.parent()->handle() : nullptr;
    } else if (other.compareTag(tags::Boss) && !object().parent()->compareTag(tags::Enemy) &&
               other.parent()) {
        fightBoss(*self, *other.parent());
    }
}

void SiraControl::onTriggerStay(hl::Collider& collider) {
    hl::SceneObject& other = collider.object();
    hl::SceneObject* self = object().parent();
    // Most lasting contacts are with parts no rule reads; they are passed over before the
    // guard looks up the follower.
    if (!self || !(meetsRayLayer(other) || other.name == names::ArkaEnemy) || ignores(other)) return;
    if (meetsRayLayer(other)) {
        // Repeated for as long as the contact lasts, so a unit that something else released while
        // it still touches the marker is halted again.
        unit::setPaused(self, true);
        stopAt(other);
        if (other.compareTag(tags::ArkaT)) unit::setModelControl(self, control::Standing);
        if (parentTagged(other, tags::Enemy)) fightEnemy(*self, *other.parent(), false);
    } else if (other.name == names::ArkaEnemy) {
        unit::setPaused(self, true);
        stopAt(other);
        // Checked again here because the enemy may begin waiting on this unit only after the enter
        // contact has passed.
        if (other.parent() && waitsOnMe(*other.parent(), *self)) fightEnemy(*self, *other.parent(), false);
    }
}

void SiraControl::onTriggerExit(hl::Collider& collider) {
    hl::SceneObject& other = collider.object();
    hl::SceneObject* self = object().parent();
    if (!self || ignores(other)) return;
    // Only the marker recorded last ends the stop; leaving a different one keeps the record for
    // `fixedUpdate`.
    if (stoppedAt_.get() == &other) {
        stopped_ = false;
        stoppedAt_ = nullptr;
    }
    if (meetsRayLayer(other)) {
        unit::setPaused(self, false);
        unit::setPaused(other.parent(), false);
        if (other.compareTag(tags::ArkaT)) {
            unit::setModelControl(self, control::Walking);
            // If the unit has since come to wait on someone else, that newer entry is kept.
            if (waitingOn.get() == other.parent()) waitingOn = nullptr;
        }
        if (parentTagged(other, tags::Enemy))
            if (Attack* fight = onModel<Attack>(self)) fight->setEnabled(false);
    } else if (other.name == names::ArkaEnemy) {
        unit::setPaused(self, false);
        unit::setPaused(other.parent(), false);
        unit::setModelControl(self, control::Walking);
        unit::setModelControl(other.parent(), control::Walking);
    }
}

} // namespace hatchline
