/*
 * Builds the board's slots as object trees and returns pointers to the parts that other code
 * switches. buildBoard gives each holder a platform, a stand, a glow and a frame, and adds a sign
 * where the slot starts closed. Both price tags and signs get their text from worldTag, whose
 * child 0 is the label. States such as free, locked or upgrading are built up front and hidden, so
 * changing state means toggling objects and swapping the shared materials.
 */
#include "content/models/Board.h"

#include <string>

#include "content/interface/UiParts.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/BoardLayout.h"
#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace board_layout;
using hl::Vec3;

// Surface colours: affordable, not affordable, occupied; the locked plate's two states.
const hl::Color kGreen = hl::Color::bytes(104, 196, 92), kGreyBrown = hl::Color::bytes(140, 124, 104),
                kNeutral = hl::Color::bytes(214, 206, 190), kFrame = hl::Color::bytes(92, 84, 78);

/// A coin (or ad) icon left of a tag's number; the label sits right of it so they never overlap.
hl::SceneObject& icon(hl::World& world, hl::SceneObject& label, const char* name, float x,
                      hl::SpriteShape shape) {
    hl::SceneObject& o = world.createObject(name, &label);
    // Positions here are in the tag's pixels. The -1 shifts the icon 0.01 units off the label's
    // plane, so the two do not share the same depth.
    o.setLocalPosition({x, 0, -1});
    auto& sprite = o.addComponent<hl::SpriteRenderer>();
    sprite.sprite = shape;
    sprite.size = {64, 64};
    return o;
}

/// A price tag: a canvas whose child 0 is the number with the icon as its child 0.
hl::SceneObject& priceTag(hl::World& world, hl::SceneObject& parent, const char* name, int price, Vec3 at,
                          hl::Quat facing) {
    // Narrow enough that two neighbours' prices never run together.
    hl::SceneObject& tag = worldTag(world, parent, name, std::to_string(price), at, facing, 60, 220, 90);
    hl::SceneObject& label = *tag.child(0);
    // Leaves 80 pixels free on the left of the 220 wide tag, so the number starts at -30 from the
    // tag's centre. The label's own centre moves to +40, which puts the coin at 40 - 110 = -70,
    // covering -102 to -38.
    label.getComponent<hl::RectTransform>()->stretch(80, 0, 0, 0);
    auto* text = label.getComponent<hl::Text>();
    text->alignment = hl::TextAlign::Left;
    text->bold = true;
    text->color = ui::kGold;
    icon(world, label, "Coin", -110, hl::SpriteShape::Coin);
    return tag;
}

hl::SceneObject& buildPlatform(hl::World& world, hl::SceneObject& holder, int id, const LevelData& data,
                               const BoardMaterials& looks, hl::Quat facing) {
    hl::SceneObject& platform = world.createObject(children::Platform, &holder);
    platform.tag = tags::Platforms;
    platform.setLayer(world.layers().nameToLayer(layers::Platform));
    // The box is raised by half its height so that it stands on the holder's origin, matching the
    // visible cube below.
    auto& box = platform.addComponent<hl::BoxCollider>();
    box.size = {kPlatformSize, kPlatformHeight, kPlatformSize};
    box.center = {0, kPlatformHeight / 2, 0};

    hl::SceneObject& marker =
        // A faint seat: it stays after the egg leaves, so it must not read as an object.
        parts::solid(world, platform, "Marker", shapes::cylinder(0.02f, 0.6f, 28),
                     hl::Color::bytes(30, 40, 30, 60), {0, kPlatformHeight + 0.01f, 0});
    // Hidden at the start, as the slot has had no egg yet.
    marker.setActive(false);

    // Low over its own platform: higher, the view's tilt would lay it over the row behind.
    const float tagHeight = kPlatformHeight + 0.85f;
    // Entry 0 is the first level's price, so `prices` must not be empty; the same holds for
    // `eggPrices` below.
    hl::SceneObject& upgrade = priceTag(world, platform, children::UpgradeSlotPrice, data.design.prices[0],
                                        {0, tagHeight, 0}, facing);
    // Hides the number and the coin, which is the number's child, but leaves the tag itself
    // active. The level text is a separate child of the tag and so stays visible.
    upgrade.child(0)->setActive(false); // shown in the upgrade scene
    hl::SceneObject& level = world.createObject(children::Level, &upgrade);
    // Centred 72 pixels below the tag's middle and 44 high, it covers -94 to -50 and so clears the
    // tag's lower edge at -45.
    level.addComponent<hl::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -72}, {200, 44});
    ui::text(level, "LVL1", 36, hl::Color::bytes(255, 255, 255, 220));

    priceTag(world, platform, children::BuyEggPrice, data.design.eggPrices[0], {0, kPlatformHeight + 0.9f, 0},
             facing);

    parts::solid(world, platform, children::Cube,
                 shapes::roundedBox({kPlatformSize, kPlatformHeight, kPlatformSize}, 0.16f), looks.boardMat,
                 {0, kPlatformHeight / 2, 0});

    // This wrapper stays active while the label inside it is hidden, so showing "FREE" takes
    // activating the child, not the wrapper.
    hl::SceneObject& free = world.createObject(children::FreeText, &platform);
    hl::SceneObject& freeLabel =
        worldTag(world, free, "FreeLabel", "FREE", {0, kPlatformHeight + 0.9f, 0}, facing, 62, 200, 90);
    freeLabel.getComponentInChildren<hl::Text>(true)->color = hl::Color::bytes(120, 255, 120);
    freeLabel.setActive(false);
    (void)id;
    return platform;
}

void buildSign(hl::World& world, hl::SceneObject& holder, int slotId, const LevelData& data,
               const BoardMaterials& looks, hl::Quat facing) {
    hl::SceneObject& sign = world.createObject(children::Buy, &holder);
    // The sign needs its own collider because the platform, with its box, is inactive while the
    // slot is closed.
    auto& box = sign.addComponent<hl::BoxCollider>();
    box.size = {kPlatformSize, 0.4f, kPlatformSize};
    box.center = {0, 0.2f, 0};

    hl::SceneObject& locked = world.createObject(children::Locked, &sign);
    // Here the icon hangs on the tag's root and not on a text label, so x = 0 is the middle of the
    // tag.
    icon(world, worldTag(world, locked, "Padlock", "", {0, 1.1f, 0.4f}, facing), "Icon", 0,
         hl::SpriteShape::Padlock)
        .getComponent<hl::SpriteRenderer>()
        ->size = {90, 90};
    hl::SceneObject& open = world.createObject(children::Open, &sign);
    icon(world, worldTag(world, open, "Arrow", "", {0, 1.1f, 0.4f}, facing), "Icon", 0,
         hl::SpriteShape::Arrow)
        .getComponent<hl::SpriteRenderer>()
        ->size = {90, 90};
    // Locked and Open share one position, so just one may be active at a time; a sign starts
    // locked.
    open.setActive(false);

    // Slot IDs start at 1, so ID 1 reads entry 0. The list needs an entry for every closed slot,
    // as the index is not checked.
    const int price = data.design.slotOpenPrices[static_cast<size_t>(slotId - 1)];
    // Centred and narrower than the slot, so a four-digit price or "FREE" stays inside it.
    hl::SceneObject& cost =
        worldTag(world, sign, children::Cost, std::to_string(price), {0, 0.5f, -0.55f}, facing, 42, 170, 70);
    cost.child(0)->getComponent<hl::Text>()->alignment = hl::TextAlign::Left;
    // The number starts at -85 + 52 = -33 from the centre, right of the coin, which covers -80 to
    // -36.
    cost.child(0)->getComponent<hl::RectTransform>()->stretch(52, 0, 0, 0);
    // Unlike in a price tag, the coin is a child of the tag's root beside the number, so hiding
    // the number leaves the coin showing.
    icon(world, cost, children::CoinIconCost, -58, hl::SpriteShape::Coin)
        .getComponent<hl::SpriteRenderer>()
        ->size = {44, 44};

    parts::solid(world, sign, children::CubeOne,
                 shapes::roundedBox({kPlatformSize * 0.9f, 0.2f, kPlatformSize * 0.9f}, 0.1f), looks.boardMat,
                 {0, 0.1f, 0});
    // Wider than the block above by a twentieth of the platform's size on each side, so its
    // material shows as a border round it.
    parts::solid(world, sign, children::BuyPlatformSqare, shapes::box({kPlatformSize, 0.06f, kPlatformSize}),
                 looks.notEnough, {0, 0.03f, 0});
}

} // namespace

hl::SceneObject& worldTag(hl::World& world, hl::SceneObject& parent, std::string name, std::string text,
                          Vec3 at, hl::Quat facing, float fontSize, float width, float height) {
    hl::SceneObject& root = world.createObject(std::move(name), &parent);
    root.setLocalPosition(at);
    // Position is local but rotation is set in world space, so the label matches `facing` even
    // under a turned parent. It is set once and does not follow a camera that turns later.
    root.setRotation(facing);
    // Makes 100 pixels one unit, so the default 300 by 100 label measures 3 by 1.
    root.setLocalScale({0.01f, 0.01f, 0.01f});
    root.addComponent<hl::RectTransform>().sizeDelta = {width, height};
    root.addComponent<hl::Canvas>().renderMode = hl::RenderMode::WorldSpace;
    // Must be the root's first child, since callers fetch the text with child(0).
    hl::SceneObject& label = world.createObject("Text", &root);
    label.addComponent<hl::RectTransform>().stretch();
    ui::text(label, std::move(text), fontSize);
    return root;
}

BoardMaterials makeBoardMaterials() {
    // The values fill BoardMaterials by position, so their order must match its fields. A swap
    // would still compile and show the wrong surfaces.
    return {parts::material(kGreen, "greenMat"), parts::material(kGreyBrown, "boardMat"),
            parts::material(kNeutral, "normalMat"),
            parts::material(hl::Color::bytes(120, 70, 60), "notEnough"),
            parts::material(hl::Color::bytes(90, 200, 90), "_Enough")};
}

BoardObjects buildBoard(hl::World& world, const LevelData& data, hl::Quat facing) {
    BoardObjects out;
    out.materials = makeBoardMaterials();
    hl::SceneObject& board = world.createObject(names::Board);
    board.tag = tags::Board;
    board.setPosition(kBoardCentre);
    out.board = &board;
    for (int i = 0; i < kSlots; ++i) {
        hl::SceneObject& holder = world.createObject("Slot" + std::to_string(i + 1), &board);
        holder.setLocalPosition(slotPosition(i));
        // The platform is made first so that it is child 0 of its holder.
        hl::SceneObject& platform = buildPlatform(world, holder, i + 1, data, out.materials, facing);
        hl::SceneObject& stand = world.createObject(children::Dinosaurs, &holder);
        stand.setLocalPosition({0, kPlatformHeight, 0});
        hl::SceneObject& glow =
            parts::solid(world, holder, children::UpgradeVFX, shapes::cone(1.4f, 0.9f, 20),
                         hl::Color::bytes(120, 255, 120, 90), {0, kPlatformHeight, 0});
        glow.setActive(false);
        parts::solid(world, holder, "Frame",
                     shapes::roundedBox({kPlatformSize + 0.2f, 0.12f, kPlatformSize + 0.2f}, 0.08f), kFrame,
                     {0, 0.06f, 0});
        if (i >= kOpenAtStart) {
            // Numbers the signs from 1: with two slots open at the start, holder index 2 gets slot
            // ID 1 and index 7 gets ID 6.
            buildSign(world, holder, i - kOpenAtStart + 1, data, out.materials, facing);
            // Signs are stored for closed slots alone, so signs[0] belongs to
            // holders[kOpenAtStart], while holders and platforms share one index.
            out.signs.push_back(holder.findChild(children::Buy));
            platform.setActive(false); // opened slots show it
        }
        out.holders.push_back(&holder);
        out.platforms.push_back(&platform);
    }
    // The last child is not a slot holder: loops over the holders stop before it.
    hl::SceneObject& panel = world.createObject(children::UpgradePanelOpen, &board);
    panel.setActive(false);
    return out;
}

} // namespace hatchline
