/*
 * Opens and closes the card panel and freezes the game in between. PanelOpen sets isOpen, which
 * update turns into a time scale of 0 each frame until PanelClose clears it.
 */
#include "meta/SeeCards.h"

#include "battle/StageControl.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace hatchline {

void SeeCards::start() {
    hl::SceneObject* stages = world().find(names::Stages);
    stage = hl::Handle<StageControl>(stages ? stages->getComponent<StageControl>() : nullptr);
}

void SeeCards::update() {
    // Closing leaves the scale to the speed boost and the upgrade scene's next frame.
    if (isOpen) world().time().timeScale = 0;
}

void SeeCards::PanelOpen() {
    // A stage change cannot finish in frozen time, so opening is refused while one runs.
    if (StageControl* stages = stage.get(); stages && stages->onStageChange) return;
    isOpen = true;
    if (auto* animator = getComponent<hl::Animator>()) animator->setInteger("Control", 1);
    if (hl::SceneObject* button = world().find(names::CardButton))
        if (hl::SceneObject* badge = button->child(1)) badge->setActive(false);
}

void SeeCards::PanelClose() {
    isOpen = false;
    if (auto* animator = getComponent<hl::Animator>()) animator->setInteger("Control", 2);
}

} // namespace hatchline
