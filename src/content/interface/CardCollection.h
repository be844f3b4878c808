#pragma once
// The working parts of the card collection, added to the objects of Cards.h: "CardsPanel"
// (child 1 of "CardPanel", with the animator that opens and closes it), the close button, the
// carousel's scrollbar, and per card its button, its reveal animation and, from card 2 on, its
// unlock button at child 1.
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hatchline {

struct CardCollection {
    hl::SceneObject* cardsPanel = nullptr;
    hl::SceneObject* close = nullptr;
    hl::SceneObject* scrollbar = nullptr;
    /// The carousel's row: every direct child is a card.
    hl::SceneObject* row = nullptr;
    std::vector<hl::SceneObject*> cards;
    /// Unlock button per card; none for card 1.
    std::vector<hl::SceneObject*> unlockButtons;
};

/// Adds them under the "CardPanel" of `canvas`, with the prices of `data`.
CardCollection buildCardCollection(hl::World& world, hl::SceneObject& canvas, const LevelData& data);

} // namespace hatchline
