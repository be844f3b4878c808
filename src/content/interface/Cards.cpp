#include "content/interface/Cards.h"

#include <algorithm>
#include <string>

#include "content/interface/UiParts.h"
#include "content/looks/RevealLooks.h"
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
/// The dino in profile, drawn after its model's body plan: body, head with an eye, tail, legs,
/// back plates from level 4 and a horn from level 7, in its level's colour; `unit` scales it.
void portrait(hl::World& world, hl::SceneObject& frame, const DinoStats& dino, float unit) {
    const hl::Color skin = colorOf(dino.color);
    const hl::Color dark = hl::Color{skin.r * 0.62f, skin.g * 0.62f, skin.b * 0.62f, 1};
    auto part = [&](const char* name, hl::Vec2 at, hl::Vec2 size, hl::Color color, hl::SpriteShape shape,
                    float degrees = 0) {
        hl::SceneObject& o = ui::element(world, frame, name, {0.5f, 0.5f}, at * unit, size * unit);
        ui::image(o, color, shape).raycastTarget = false;
        o.setLocalEulerAngles({0, 0, degrees});
    };
    const int plates = dino.level >= 4 ? 1 + (dino.level - 4) / 2 : 0;
    for (int i = 0; i < plates; ++i) {
        const float x = -0.35f + 0.7f * static_cast<float>(i + 1) / static_cast<float>(plates + 1);
        part("Plate", {x, 0.42f}, {0.22f, 0.3f}, dark, hl::SpriteShape::RoundedRect, 45);
    }
    part("Tail", {-0.72f, 0.02f}, {0.7f, 0.2f}, dark, hl::SpriteShape::RoundedRect, 20);
    for (float x : {-0.3f, 0.25f})
        part("Leg", {x, -0.42f}, {0.2f, 0.42f}, dark, hl::SpriteShape::RoundedRect);
    part("Body", {0, 0}, {1.1f, 0.72f}, skin, hl::SpriteShape::Circle);
    part("Neck", {0.5f, 0.32f}, {0.3f, 0.46f}, skin, hl::SpriteShape::RoundedRect, -25);
    part("Head", {0.72f, 0.55f}, {0.56f, 0.44f}, skin, hl::SpriteShape::Circle);
    if (dino.level >= 7)
        part("Horn", {0.82f, 0.84f}, {0.1f, 0.26f}, hl::Color::bytes(245, 240, 225),
             hl::SpriteShape::RoundedRect, -20);
    part("Eye", {0.84f, 0.6f}, {0.1f, 0.1f}, hl::Color::bytes(25, 25, 30), hl::SpriteShape::Circle);
}

void cardFace(hl::World& world, hl::SceneObject& card, const DinoStats& dino, float fontSize) {
    ui::image(card, hl::Color::bytes(34, 38, 54), hl::SpriteShape::RoundedRect).raycastTarget = false;
    hl::SceneObject& frame = ui::element(world, card, "Portrait", {0.5f, 1}, {0, -fontSize * 1.6f},
                                         {fontSize * 2.6f, fontSize * 2.2f});
    ui::image(frame, hl::Color::bytes(60, 96, 70), hl::SpriteShape::RoundedRect).raycastTarget = false;
    portrait(world, frame, dino, fontSize * 1.35f);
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
            // Upper left, over grass: the lane, the towers' offers and the buttons stay in view.
            ui::element(world, reveal, "Reveal" + std::to_string(i + 1), {0.5f, 0.5f}, {-370, 500},
                        {290, 360});
        cardFace(world, card, data.dinos[i], 62);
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
