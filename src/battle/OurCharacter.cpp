#include "battle/OurCharacter.h"

#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "battle/UnitParts.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace hatchline {

void OurCharacter::start() {
    if (hl::SceneObject* stages = world().find(names::Stages))
        stg = hl::Handle<StageControl>(stages->getComponent<StageControl>());
}

void OurCharacter::onTriggerEnter(hl::Collider& other) {
    hl::SceneObject* root = object().parent();
    if (other.object().compareTag(tags::Base)) {
        onBase = true;
        unit::setPaused(root, true);
        unit::setControl(&object(), control::Standing);
        if (StageControl* stages = stg.get()) startRoutine(stages->BoardSetActive());
    } else if (other.object().compareTag(tags::ArkaT) && !onBase) {
        onTrig = true;
        heldBy_ = other.object().handle();
        leaving_ = false;
        unit::setPaused(root, true);
        unit::setControl(&object(), control::Standing);
    }
}

void OurCharacter::update() {
    // An ally that falls in front of the hero has its triggers hidden, which ends the contact
    // without a leave; the hero would wait for ever and the board never come back.
    hl::SceneObject* held = heldBy_.get();
    if (onTrig && !onBase && !leaving_ && (!held || !held->activeInHierarchy())) {
        leaving_ = true;
        startRoutine(walkOn());
    }
}

void OurCharacter::onTriggerExit(hl::Collider& other) {
    if (other.object().compareTag(tags::ArkaT) && !onBase) {
        leaving_ = true;
        startRoutine(walkOn());
    }
}

hl::Routine OurCharacter::walkOn() {
    co_await hl::wait(0.5f);
    leaving_ = false;
    onTrig = false;
    unit::setPaused(object().parent(), false);
    unit::setControl(&object(), control::Walking);
}

} // namespace hatchline
