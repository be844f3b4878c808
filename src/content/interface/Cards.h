#pragma once
// The interface objects of the dino cards that the board reaches at a dino's first launch:
// "CardOpen" (one reveal per level), "CardPanel" (the collection, one card per level with its
// "CardBack") and the "CardButton" that opens it.
#include <memory>
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/World.h"

namespace hl {
class Portrait;
}

namespace hatchline {

/// The collection holds the first eight levels; the carousel spaces them this far apart.
inline constexpr std::size_t kCollectionCards = 8;
inline constexpr float kCardSpacing = 330;
/// The carousel bar's length under the cards.
inline constexpr float kCardTrackWidth = 900;

/// Builds them under `canvas`, each card showing its level's picture from `portraits`;
/// returns "CardOpen".
hl::SceneObject& buildCards(hl::World& world, hl::SceneObject& canvas, const LevelData& data,
                            const std::vector<std::shared_ptr<const hl::Portrait>>& portraits);

} // namespace hatchline
