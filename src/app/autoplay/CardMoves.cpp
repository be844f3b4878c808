#include "app/autoplay/CardMoves.h"
#include "app/autoplay/Lookups.h"

#include <cmath>
#include <vector>

#include "app/autoplay/AbilityMoves.h"
#include "board/Grabber.h"
#include "content/interface/Cards.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "meta/CardManager.h"
#include "meta/SeeCards.h"
#include "meta/SwipeMenu.h"
#include "platform/input/TargetResolvers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace hatchline::autoplay {
namespace {

// A card this near the screen's middle (a share of its width) is the one the carousel shows.
constexpr float kCentred = 0.12f;

float money(hl::World& world) {
    return world.store().getFloat(keys::Money, 0);
}

std::vector<CardManager*> cards(hl::World& world) {
    std::vector<CardManager*> out;
    SwipeMenu* row = world.findObjectOfType<SwipeMenu>();
    if (!row) return out;
    for (hl::SceneObject* card : row->object().children())
        if (auto* numbers = card->getComponent<CardManager>()) out.push_back(numbers);
    return out;
}

bool isOpen(hl::World& world, const CardManager& card) {
    return world.store().getInt(keys::isOpenKey(card.cardID), 0) == 1;
}

/// The strongest open card the balance pays for with the eggs' reserve kept.
CardManager* bestCard(hl::World& world) {
    const float budget = money(world) - eggReserve(world);
    CardManager* best = nullptr;
    for (CardManager* card : cards(world))
        if (isOpen(world, *card) && card->_Price <= budget && (!best || card->cardID > best->cardID))
            best = card;
    return best;
}

/// The closed card whose unlock button shows and whose balance the player has.
CardManager* openable(hl::World& world) {
    for (CardManager* card : cards(world)) {
        hl::SceneObject* unlock = card->priceButton.get();
        if (!isOpen(world, *card) && unlock && unlock->activeInHierarchy() &&
            card->openCardPrice <= money(world))
            return card;
    }
    return nullptr;
}

bool laneInDanger(hl::World& world) {
    Grabber* grab = hub(world);
    hl::SceneObject* point = world.findWithTag(tags::StartPoint);
    if (!grab || !point) return false;
    for (const auto& handle : grab->trueListEnem)
        if (const hl::SceneObject* enemy = handle.get(); enemy && enemy->activeInHierarchy())
            if ((enemy->position() - point->position()).length() < kDangerReach) return true;
    return false;
}

/// The point on the carousel's bar that centres card `cardID`: a press beside the handle
/// centres the handle under it, and the carousel then settles on the nearest card.
std::optional<hl::Vec2> barPointFor(hl::World& world, int cardID) {
    std::vector<CardManager*> row = cards(world);
    hl::SceneObject* track = hl::findObjectPath(world, "CardPanel/View/Scrollbar");
    const auto* bar = track ? track->getComponent<hl::Scrollbar>() : nullptr;
    if (!bar || row.size() < 2) return std::nullopt;
    std::optional<hl::Vec2> first = hl::screenPointOf(row[0]->object());
    std::optional<hl::Vec2> second = hl::screenPointOf(row[1]->object());
    std::optional<hl::Vec2> centre = hl::screenPointOf(*track);
    if (!first || !second || !centre) return std::nullopt;
    // Screen pixels per reference pixel, from two neighbouring cards.
    const float scale = (second->x - first->x) / kCardSpacing;
    const float width = kCardTrackWidth * scale;
    const float value = static_cast<float>(cardID - 1) / static_cast<float>(row.size() - 1);
    const float along = bar->size / 2 + value * (1 - bar->size);
    return hl::Vec2{centre->x + (along - 0.5f) * width, centre->y};
}

/// A tap on `card`'s `target` (the card or its unlock button) when the carousel shows it, else
/// on the bar that brings it into view.
std::optional<hl::Vec2> reach(hl::World& world, const CardManager& card, hl::SceneObject* target) {
    std::optional<hl::Vec2> at = hl::screenPointOf(card.object());
    const float w = static_cast<float>(world.screenWidth());
    if (at && std::abs(at->x - 0.5f * w) < kCentred * w) return pressablePoint(world, target);
    return barPointFor(world, card.cardID);
}

} // namespace

bool cardsPanelOpen(hl::World& world, hl::Handle<SeeCards>& panel) {
    if (!panel || !panel->object().activeInHierarchy())
        panel = hl::Handle<SeeCards>(world.findObjectOfType<SeeCards>());
    return panel && panel->isOpen;
}

std::optional<hl::Vec2> cardVisitTap(hl::World& world) {
    Grabber* grab = hub(world);
    if (!grab) return std::nullopt;
    // Opening costs nothing but needs the balance, which a purchase may take away again.
    const bool buys = grab->cntrl && laneInDanger(world) && bestCard(world);
    if (!buys && !openable(world)) return std::nullopt;
    return pressablePoint(world, named(world, names::CardButton));
}

std::optional<hl::Vec2> cardPanelTap(hl::World& world, bool done) {
    if (!done) {
        if (CardManager* card = openable(world))
            if (auto at = reach(world, *card, card->priceButton.get())) return at;
        Grabber* grab = hub(world);
        if (CardManager* card = grab && grab->cntrl && laneInDanger(world) ? bestCard(world) : nullptr)
            if (auto at = reach(world, *card, &card->object())) return at;
    }
    return pressablePoint(world, hl::findObjectPath(world, "CardPanel/View/Close"));
}

} // namespace hatchline::autoplay
