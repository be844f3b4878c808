#pragma once
// What a player who uses the cards taps: when the balance opens the next card, or when an
// enemy walks near the launch point (the board
// cannot send a dino then, and the base is next), the card button, and in the collection the
// strongest open card it can pay for and still keep enough for eggs, after opening any card
// the balance opens; then the close button. The collection stops game time, so a visit is a
// few taps paced by runner time.
#include <optional>

#include "platform/core/World.h"

namespace hatchline {
class SeeCards;
}

namespace hatchline::autoplay {

/// Game units from the launch point within which an enemy puts the lane in danger.
constexpr float kDangerReach = 30;

/// The collection is shown. `panel` keeps the collection found by an earlier call: looking it up
/// walks every object, and the player asks before every frame.
bool cardsPanelOpen(hl::World& world, hl::Handle<SeeCards>& panel);
/// The card button's point when a card dino is worth buying now or the balance opens a card,
/// else nullopt.
std::optional<hl::Vec2> cardVisitTap(hl::World& world);
/// The next tap inside the collection: an unlock button, the carousel's bar to bring a card
/// into view, the card while the lane is in danger, or (once `done`: bought, or the visit has
/// taken its taps) the close button.
std::optional<hl::Vec2> cardPanelTap(hl::World& world, bool done);

} // namespace hatchline::autoplay
