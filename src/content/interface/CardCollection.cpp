#include "content/interface/CardCollection.h"

#include <string>

#include "content/interface/Cards.h"
#include "content/interface/UiParts.h"
#include "content/looks/CardPanelLooks.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace hatchline {
namespace {

const hl::Vec2 kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kBottom{0.5f, 0};

hl::SceneObject& buildScrollbar(hl::World& world, hl::SceneObject& view, std::size_t cards) {
    hl::SceneObject& track = ui::element(world, view, "Scrollbar", kCentre, {0, -260}, {kCardTrackWidth, 44});
    ui::image(track, hl::Color::bytes(60, 66, 84), hl::SpriteShape::RoundedRect);
    auto& bar = track.addComponent<hl::Scrollbar>();
    hl::SceneObject& area = ui::filling(world, track, "SlidingArea");
    hl::SceneObject& handle = ui::filling(world, area, "Handle");
    ui::image(handle, ui::kGold, hl::SpriteShape::RoundedRect).raycastTarget = false;
    bar.handleRect = hl::Handle<hl::RectTransform>(handle.getComponent<hl::RectTransform>());
    bar.size = 1.f / static_cast<float>(cards);
    bar.updateHandle();
    ui::text(ui::element(world, view, "Swipe", kCentre, {0, -330}, {900, 70}),
             "Slide the bar to see every card", 40, hl::Color::bytes(200, 204, 220));
    return track;
}

/// The card takes presses (its face was drawn as a picture), buys when open, and pops when opened.
void makeCardWork(hl::World& world, hl::SceneObject& card, int cardID, const CardPrices& prices,
                  CardCollection& out) {
    card.getComponent<hl::Image>()->raycastTarget = true;
    // Closed cards take no purchase until they are opened (card 2's look is left as it starts).
    card.addComponent<hl::Button>().interactable = cardID == 1;
    card.addComponent<hl::Animator>().states.push_back({"CardAnims", hl::Motion::Pop, 0.6f, false});
    const std::size_t index = static_cast<std::size_t>(cardID - 1);
    if (hl::SceneObject* level = card.findChild("Level")) {
        auto* label = level->getComponent<hl::Text>();
        label->text += "  " + std::to_string(prices._Price[index]) + "$";
        label->fontSize = 40; // "LV8  1920$" on one line, under the picture
    }
    if (cardID == 1) {
        out.unlockButtons.push_back(nullptr);
        return;
    }
    // Below the card, so the back cover of a level not yet met does not hide it.
    // Opening asks for the balance and does not spend it, and the label says so.
    hl::SceneObject& unlock = ui::element(world, card, "OpenPrice", kCentre, {0, -175}, {310, 80});
    std::string words = "OPEN AT ";
    words += std::to_string(prices.openCardPrice[index]);
    words += '$';
    ui::button(world, unlock, ui::kOrange, words, 36);
    unlock.setSiblingIndex(1);
    unlock.setActive(false);
    out.unlockButtons.push_back(&unlock);
}

} // namespace

CardCollection buildCardCollection(hl::World& world, hl::SceneObject& canvas, const LevelData& data) {
    CardCollection out;
    hl::SceneObject* collection = canvas.findChild(names::CardPanel);
    hl::SceneObject* view = collection ? collection->child(0) : nullptr;
    hl::SceneObject* content = view ? view->child(0) : nullptr;
    hl::SceneObject* row = content ? content->child(0) : nullptr;
    if (!row) return out;
    out.row = row;

    // Shown by size rather than by activity, so the cards read their saved state at the start.
    view->setActive(true);
    view->setLocalScale({0, 0, 0});
    hl::SceneObject& panel = ui::filling(world, *collection, names::CardsPanel);
    panel.addComponent<hl::Animator>();
    panel.addComponent<PanelByControl>().panel = view->handle();
    out.cardsPanel = &panel;

    // Left and low: the reveal of an opened card covers the upper right until the panel closes.
    ui::text(ui::element(world, *view, "Title", kTopLeft, {340, -420}, {600, 120}), "DINO CARDS", 90,
             ui::kGold);
    hl::SceneObject& close = ui::element(world, *view, "Close", kBottom, {0, 330}, {420, 130});
    ui::button(world, close, hl::Color::bytes(200, 70, 60), "CLOSE", 64);
    out.close = &close;

    const std::size_t cards = static_cast<std::size_t>(row->childCount());
    for (std::size_t i = 0; i < cards; ++i) {
        hl::SceneObject& card = *row->child(static_cast<int>(i));
        makeCardWork(world, card, static_cast<int>(i) + 1, data.cards, out);
        out.cards.push_back(&card);
    }
    hl::SceneObject& bar = buildScrollbar(world, *view, cards);
    out.scrollbar = &bar;
    auto& slide = view->addComponent<CarouselSlide>();
    slide.bar = hl::Handle<hl::Scrollbar>(bar.getComponent<hl::Scrollbar>());
    slide.row = row->handle();
    slide.spacing = kCardSpacing;
    return out;
}

} // namespace hatchline
