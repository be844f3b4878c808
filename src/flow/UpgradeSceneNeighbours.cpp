/*
 * Finds the speed boost and the card panel for the upgrade button to keep, tells from those
 * handles whether either is busy, and switches the towers along with the mode.
 */
#include "flow/UpgradeSceneNeighbours.h"

#include "battle/TowerControl.h"
#include "core/SceneNames.h"
#include "meta/SeeCards.h"
#include "meta/Speeding.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace hatchline {

hl::Handle<Speeding> findSpeeding(hl::World& world) {
    hl::SceneObject* object = world.find(names::SpeedUpp);
    // A missing object and an object without the component both give an empty handle.
    return hl::Handle<Speeding>(object ? object->getComponent<Speeding>() : nullptr);
}

hl::Handle<SeeCards> findCards(hl::World& world) {
    hl::SceneObject* object = world.find(names::CardsPanel);
    return hl::Handle<SeeCards>(object ? object->getComponent<SeeCards>() : nullptr);
}

bool isBoosting(const hl::Handle<Speeding>& speeding) {
    return speeding && speeding->isSpeeding;
}

bool cardsOpen(const hl::Handle<SeeCards>& cards) {
    return cards && cards->isOpen;
}

void showTowerPanels(hl::World& world, bool upgrading) {
    for (TowerControl* tower : world.findObjectsOfType<TowerControl>()) {
        // A bought tower goes through its own panel calls and skips the button code below.
        if (tower->hasBought) {
            if (upgrading)
                tower->CloseSecondUIIfDelayed();
            else
                tower->CloseHelper();
            continue;
        }
        // Goes down by position, then name, then position; a tower that lacks one of these steps
        // is left unchanged.
        hl::SceneObject* root = tower->object().child(0);
        hl::SceneObject* panel = root ? root->findChild(children::first) : nullptr;
        hl::SceneObject* first = panel ? panel->child(0) : nullptr;
        if (auto* button = first ? first->getComponent<hl::Button>() : nullptr)
            button->interactable = !upgrading;
    }
}

} // namespace hatchline
