#pragma once
// What the upgrade scene asks of the speed boost, the card panel and the towers. Kept apart
// because the speed boost and the card panel are built alongside: each answer treats an
// absent part as idle.
#include "platform/core/Handle.h"

namespace hl {
class World;
class SceneObject;
} // namespace hl

namespace hatchline {

class Speeding;
class SeeCards;

/// Finds the speed boost on "SpeedUpp" and the card panel on "CardsPanel".
hl::Handle<Speeding> findSpeeding(hl::World& world);
hl::Handle<SeeCards> findCards(hl::World& world);
/// A speed boost runs.
bool isBoosting(const hl::Handle<Speeding>& speeding);
/// The card panel is open.
bool cardsOpen(const hl::Handle<SeeCards>& cards);
/// Bought towers show (or hide) their upgrade panels; the others' first button is shut while
/// upgrading and open again afterwards.
void showTowerPanels(hl::World& world, bool upgrading);

} // namespace hatchline
