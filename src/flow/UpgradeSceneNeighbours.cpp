#include "flow/UpgradeSceneNeighbours.h"

#include "battle/TowerControl.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

// These parts live in their own folders and may not be part of a build yet.
#if __has_include("meta/Speeding.h")
#include "meta/Speeding.h"
#define HL_HAS_SPEEDING 1
#endif
#if __has_include("meta/SeeCards.h")
#include "meta/SeeCards.h"
#define HL_HAS_SEECARDS 1
#endif

namespace hatchline {

hl::Handle<Speeding> findSpeeding([[maybe_unused]] hl::World& world) {
#ifdef HL_HAS_SPEEDING
    hl::SceneObject* object = world.find(names::SpeedUpp);
    return hl::Handle<Speeding>(object ? object->getComponent<Speeding>() : nullptr);
#else
    return {};
#endif
}

hl::Handle<SeeCards> findCards([[maybe_unused]] hl::World& world) {
#ifdef HL_HAS_SEECARDS
    hl::SceneObject* object = world.find(names::CardsPanel);
    return hl::Handle<SeeCards>(object ? object->getComponent<SeeCards>() : nullptr);
#else
    return {};
#endif
}

bool isBoosting([[maybe_unused]] const hl::Handle<Speeding>& speeding) {
#ifdef HL_HAS_SPEEDING
    return speeding && speeding->isSpeeding;
#else
    return false;
#endif
}

bool cardsOpen([[maybe_unused]] const hl::Handle<SeeCards>& cards) {
#ifdef HL_HAS_SEECARDS
    return cards && cards->isOpen;
#else
    return false;
#endif
}

void showTowerPanels(hl::World& world, bool upgrading) {
    for (TowerControl* tower : world.findObjectsOfType<TowerControl>()) {
        if (tower->hasBought) {
            if (upgrading)
                tower->CloseSecondUIIfDelayed();
            else
                tower->CloseHelper();
            continue;
        }
        hl::SceneObject* root = tower->object().child(0);
        hl::SceneObject* panel = root ? root->findChild(children::first) : nullptr;
        hl::SceneObject* first = panel ? panel->child(0) : nullptr;
        if (auto* button = first ? first->getComponent<hl::Button>() : nullptr)
            button->interactable = !upgrading;
    }
}

} // namespace hatchline
