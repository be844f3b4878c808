#include "content/interface/TutorialInterface.h"

#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

// Above the level's interface, below nothing.
constexpr int kHintSorting = 10;
const hl::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr float kHandSize = 150;
// Top left, clear of the new-dino card on the right and of the board's drags below.
constexpr hl::Vec2 kBannerAt{-220, -470};

/// A hidden hint: a banner with the instruction, and a hand when it points at something.
hl::SceneObject& hint(hl::World& world, hl::SceneObject& parent, const char* name, const char* words,
                      bool withHand, hl::Vec2 bannerAt = kBannerAt) {
    hl::SceneObject& panel = ui::filling(world, parent, name);
    hl::SceneObject& banner = ui::element(world, panel, "Banner", kTop, bannerAt, {600, 190});
    ui::image(banner, hl::Color::bytes(20, 26, 38, 215), hl::SpriteShape::RoundedRect).raycastTarget = false;
    ui::text(ui::filling(world, banner, "Text"), words, 54, hl::Color::white());
    if (withHand) {
        hl::SceneObject& hand = ui::element(world, panel, kHintHand, kCentre, {0, 0}, {kHandSize, kHandSize});
        ui::image(hand, hl::Color::white(), hl::SpriteShape::Hand).raycastTarget = false;
    }
    panel.setActive(false);
    return panel;
}

/// A meteor hint object: found by name, always active; its child 0 is the hint.
void meteorHint(hl::World& world, hl::SceneObject& parent, const char* name, const char* words, bool withHand,
                hl::Vec2 bannerAt) {
    hl::SceneObject& holder = ui::filling(world, parent, name);
    hl::SceneObject& shown = hint(world, holder, "Hint", words, withHand, bannerAt);
    if (hl::SceneObject* hand = shown.findChild(kHintHand)) hand->setLocalPosition({0, 140, 0});
}

} // namespace

hl::SceneObject& buildTutorialInterface(hl::World& world) {
    hl::SceneObject& root = world.createObject(names::TutorialManager);
    root.setLayer(world.layers().nameToLayer(layers::UI));
    root.addComponent<hl::Canvas>().sortingOrder = kHintSorting;

    hint(world, root, "BuyEggHint", "Tap to buy an egg", true);
    hint(world, root, "PickUpHint", "Press and hold your egg", true);
    hint(world, root, "HatchHint", "Drag it onto the green pad", true);
    hint(world, root, "MergeHint", "Drop one egg on the other", true);
    hint(world, root, "BuyMoreHint", "Buy one more egg", true);
    hint(world, root, children::UpgradeTut, "Tap UP to open more slots", true);
    hint(world, root, children::UpgradeTut2, "Open this slot: it is free", true);
    hint(world, root, children::TapTapSpeed, "Tap SPEED 3 times, fast!", true);

    // Beside the meteor button; then the aim over the field, with the note below it, clear of
    // the hand and of the buttons at the sides.
    meteorHint(world, root, names::MetPanel1, "Tap the meteor to call a strike", false, {-210, -836});
    meteorHint(world, root, names::MetPanel2, "The meteor hits everything near that spot", false, {0, -1180});
    meteorHint(world, root, names::MetTut, "Now tap the field near the enemies", true, {0, -620});
    return root;
}

} // namespace hatchline
