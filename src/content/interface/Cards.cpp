#include "content/interface/Cards.h"

#include <algorithm>
#include <string>

#include "content/interface/UiParts.h"
#include "content/looks/RevealLooks.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/render/Portrait.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

using Portraits = std::vector<std::shared_ptr<const hl::Portrait>>;

// The collection's cards and the reveal's: the size of the level's label and of the picture,
// which sits at the top, above the label.
constexpr float kCardFont = 64, kRevealFont = 62;
constexpr hl::Vec2 kCardPicture{240, 150}, kRevealPicture{262, 196};

hl::Vec2 framePosition(hl::Vec2 size) {
    return {0, -14 - size.y * 0.5f};
}

/// The dino's picture, as large as `frame` (of `size`) holds it whole with a little room.
hl::Image& picture(hl::World& world, hl::SceneObject& frame, const Portraits& portraits, size_t index,
                   hl::Vec2 size) {
    hl::Image& image =
        ui::image(ui::element(world, frame, "Picture", {0.5f, 0.5f}, {}, size * 0.88f), hl::Color::white());
    image.raycastTarget = false;
    if (index < portraits.size()) image.portrait = portraits[index];
    return image;
}

/// A card face: a dark card, the dino's picture on a grass-green backdrop and its level below;
/// dark, so the pale level colours keep their contrast.
void cardFace(hl::World& world, hl::SceneObject& card, const DinoStats& dino, const Portraits& portraits,
              size_t index, float fontSize, hl::Vec2 size) {
    ui::image(card, hl::Color::bytes(34, 38, 54), hl::SpriteShape::RoundedRect).raycastTarget = false;
    hl::SceneObject& frame = ui::element(world, card, "Portrait", {0.5f, 1}, framePosition(size), size);
    ui::image(frame, hl::Color::bytes(60, 96, 70), hl::SpriteShape::RoundedRect).raycastTarget = false;
    // A lit patch of grass under its feet, so the dino stands rather than floats.
    ui::image(
        ui::element(world, frame, "Ground", {0.5f, 0}, {0, size.y * 0.16f}, {size.x * 0.8f, size.y * 0.22f}),
        hl::Color::bytes(88, 132, 92), hl::SpriteShape::Circle)
        .raycastTarget = false;
    picture(world, frame, portraits, index, size);
    ui::text(
        // As wide as the card: the collection adds the price to the same line.
        ui::element(world, card, "Level", {0.5f, 0}, {0, fontSize * 1.1f}, {264, fontSize * 1.4f}),
        "LV" + std::to_string(dino.level), fontSize, hl::Color::white());
}

} // namespace

hl::SceneObject& buildCards(hl::World& world, hl::SceneObject& canvas, const LevelData& data,
                            const Portraits& portraits) {
    hl::SceneObject& button =
        ui::element(world, canvas, names::CardButton, {0, 0}, {120, ui::kBottomRowY}, {170, 160});
    ui::button(world, button, hl::Color::bytes(120, 80, 170), "CARDS", 40);
    hl::SceneObject& fresh = ui::element(world, button, "New", {1, 1}, {-10, -10}, {50, 50});
    ui::image(fresh, hl::Color::bytes(235, 60, 60), hl::SpriteShape::Circle).raycastTarget = false;
    fresh.setActive(false);

    // The collection: child 0, its child 0, its child 0 holds one card per level.
    hl::SceneObject& panel = ui::filling(world, canvas, names::CardPanel);
    hl::SceneObject& view = ui::filling(world, panel, "View");
    ui::image(view, hl::Color::bytes(10, 14, 24, 220));
    hl::SceneObject& content = ui::filling(world, view, "Content");
    hl::SceneObject& grid = ui::filling(world, content, "Grid");
    // A row that the carousel slides; the first card starts in the middle.
    for (size_t i = 0; i < std::min(data.dinos.size(), kCollectionCards); ++i) {
        const float x = kCardSpacing * static_cast<float>(i), y = 60;
        hl::SceneObject& card =
            ui::element(world, grid, "Card" + std::to_string(i + 1), {0.5f, 0.5f}, {x, y}, {280, 260});
        cardFace(world, card, data.dinos[i], portraits, i, kCardFont, kCardPicture);
        // Not met yet: the dino's outline alone, and a question mark over it.
        hl::SceneObject& back = ui::filling(world, card, children::CardBack);
        ui::image(back, hl::Color::bytes(60, 64, 76), hl::SpriteShape::RoundedRect).raycastTarget = false;
        hl::SceneObject& shadow =
            ui::element(world, back, "Shadow", {0.5f, 1}, framePosition(kCardPicture), kCardPicture);
        hl::Image& outline = picture(world, shadow, portraits, i, kCardPicture);
        outline.silhouette = true;
        outline.color = hl::Color::bytes(38, 41, 52);
        ui::text(ui::filling(world, back, "Mark"), "?", 100, hl::Color::bytes(150, 150, 160));
    }
    view.setActive(false);

    // The reveal of a level's first launch.
    hl::SceneObject& reveal = ui::filling(world, canvas, names::CardOpen);
    for (size_t i = 0; i < data.dinos.size(); ++i) {
        hl::SceneObject& card =
            // Upper left, over grass: the lane, the towers' offers and the buttons stay in view.
            ui::element(world, reveal, "Reveal" + std::to_string(i + 1), {0.5f, 0.5f}, {-370, 500},
                        {290, 360});
        cardFace(world, card, data.dinos[i], portraits, i, kRevealFont, kRevealPicture);
        ui::text(ui::element(world, card, "Caption", {0.5f, 1}, {0, 40}, {340, 64}), "NEW DINO!", 48,
                 ui::kGold);
        card.addComponent<RevealTimeout>();
        auto& anim = card.addComponent<hl::Animator>();
        anim.states.push_back({"CardAnims", hl::Motion::Pop, 0.6f, false});
        card.setActive(false);
    }
    return reveal;
}

} // namespace hatchline
