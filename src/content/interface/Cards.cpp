#include "content/interface/Cards.h"

#include <algorithm>
#include <string>

#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

namespace hatchline {
namespace {

hl::Color colorOf(const Rgb& c) {
    return {c.r, c.g, c.b, 1};
}

/// A card face: a dark card with the level's colour as a disc and its number below;
/// `back` covers it until unlocked. Dark, so the pale level colours keep their contrast.
void cardFace(hl::World& world, hl::SceneObject& card, const DinoStats& dino, float fontSize) {
    ui::image(card, hl::Color::bytes(34, 38, 54), hl::SpriteShape::RoundedRect).raycastTarget = false;
    hl::SceneObject& disc = ui::element(world, card, "Disc", {0.5f, 1}, {0, -fontSize * 1.6f},
                                        {fontSize * 2.2f, fontSize * 2.2f});
    ui::image(disc, colorOf(dino.color), hl::SpriteShape::Circle).raycastTarget = false;
    ui::text(
        ui::element(world, card, "Level", {0.5f, 0}, {0, fontSize * 1.1f}, {fontSize * 4, fontSize * 1.4f}),
        "LV" + std::to_string(dino.level), fontSize, hl::Color::white());
}

} // namespace

hl::SceneObject& buildCards(hl::World& world, hl::SceneObject& canvas, const LevelData& data) {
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
        cardFace(world, card, data.dinos[i], 64);
        hl::SceneObject& back = ui::filling(world, card, children::CardBack);
        ui::image(back, hl::Color::bytes(60, 64, 76), hl::SpriteShape::RoundedRect).raycastTarget = false;
        ui::text(ui::filling(world, back, "Mark"), "?", 100, hl::Color::bytes(150, 150, 160));
    }
    view.setActive(false);

    // The reveal of a level's first launch.
    hl::SceneObject& reveal = ui::filling(world, canvas, names::CardOpen);
    for (size_t i = 0; i < data.dinos.size(); ++i) {
        hl::SceneObject& card =
            // Off to the side, so the march path stays in view while the card shows.
            ui::element(world, reveal, "Reveal" + std::to_string(i + 1), {0.5f, 0.5f}, {300, 330},
                        {380, 480});
        cardFace(world, card, data.dinos[i], 80);
        ui::text(ui::element(world, card, "Caption", {0.5f, 1}, {0, 45}, {380, 70}), "NEW DINO!", 52,
                 ui::kGold);
        auto& anim = card.addComponent<hl::Animator>();
        anim.states.push_back({"CardAnims", hl::Motion::Pop, 0.6f, false});
        card.setActive(false);
    }
    return reveal;
}

} // namespace hatchline
