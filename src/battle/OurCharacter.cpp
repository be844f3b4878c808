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
        unit::setPaused(root, true);
        unit::setControl(&object(), control::Standing);
    }
}

void OurCharacter::onTriggerExit(hl::Collider& other) {
    if (other.object().compareTag(tags::ArkaT) && !onBase) startRoutine(walkOn());
}

hl::Routine OurCharacter::walkOn() {
    co_await hl::wait(0.5f);
    onTrig = false;
    unit::setPaused(object().parent(), false);
    unit::setControl(&object(), control::Walking);
}

} // namespace hatchline
