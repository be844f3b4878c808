/*
 * Builds each tower slot of a level beside the path: a purchase canvas, a foundation, a spot
 * marker and the tower models for its upgrade levels. `buildTowers` places the slots and lets the
 * helpers fill a `TowerObjects` record with pointers to the objects it must hand on. A normal
 * tower gets three models and a dragon tower one, each with a shooter holding its resting
 * projectile, head and muzzle. The two projectile templates reuse the same spear and fireball
 * models, so a shot looks like the one at rest.
 */
#include "content/models/TowerContent.h"

#include <cmath>
#include <string>

#include "content/interface/UiParts.h"
#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/BoardLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using hl::Vec3;

const hl::Color kStone = hl::Color::bytes(150, 146, 138), kDarkStone = hl::Color::bytes(104, 100, 96),
                kRoof = hl::Color::bytes(60, 104, 170), kWood = hl::Color::bytes(126, 88, 54),
                kIron = hl::Color::bytes(70, 74, 82), kDragon = hl::Color::bytes(176, 46, 40),
                kFlame = hl::Color::bytes(255, 150, 30);

/// A mesh along +z from one along +y.
hl::Mat4 alongZ(Vec3 at, Vec3 scale = {1, 1, 1}) {
    // A quarter turn about x carries +y to +z. The scale applies before the turn, so its y
    // component stretches the length along z.
    return hl::Mat4::trs(at, hl::Quat::euler(90, 0, 0), scale);
}

hl::SceneObject& spearModel(hl::World& world, hl::SceneObject& parent, std::string name) {
    // The parts are baked along z, so the spear object itself needs no turn and its forward axis
    // is its flight axis.
    auto shaft = [] {
        hl::MeshData m;
        parts::append(m, pm::cylinder(1.1f, 0.05f, 8), alongZ({0, 0, 0}));
        return m;
    };
    auto tip = [] {
        hl::MeshData m;
        // The shaft is 1.1 long and centred on the origin, so its front end lies at 0.55, where
        // the tip is placed.
        parts::append(m, pm::cone(0.3f, 0.11f, 8), alongZ({0, 0, 0.55f}));
        return m;
    };
    hl::SceneObject& spear = world.createObject(std::move(name), &parent);
    parts::solid(world, spear, "Shaft", shapes::composed("SpearShaft", 0, shaft), kWood);
    parts::solid(world, spear, "Tip", shapes::composed("SpearTip", 0, tip), hl::Color::bytes(210, 214, 222));
    return spear;
}

hl::SceneObject& fireballModel(hl::World& world, hl::SceneObject& parent, std::string name) {
    hl::SceneObject& ball = world.createObject(std::move(name), &parent);
    parts::solid(world, ball, "Core", shapes::ellipsoid({0.28f, 0.28f, 0.28f}, 12, 8),
                 hl::Color::bytes(255, 230, 120));
    parts::solid(world, ball, "Flame", shapes::ellipsoid({0.4f, 0.4f, 0.55f}, 12, 8), kFlame.withAlpha(0.7f),
                 {0, 0, -0.12f});
    return ball;
}

/// A shooter: child 0 the resting projectile, child 1 the turning head with its animator,
/// and "ref" where shots leave. `barrels` side by side.
hl::SceneObject& buildShooter(hl::World& world, hl::SceneObject& parent, float height, int barrels) {
    hl::SceneObject& shooter = world.createObject("Shooter", &parent);
    shooter.setLocalPosition({0, height, 0});
    // The spear is created before the head because the child order is part of the shooter's
    // layout.
    hl::SceneObject& spear = spearModel(world, shooter, "Spear");
    spear.setLocalPosition({0, 0.75f, 0.2f});
    hl::SceneObject& head = world.createObject("Head", &shooter);
    head.addComponent<hl::Animator>();
    auto turret = [] {
        hl::MeshData m;
        parts::append(m, pm::roundedBox({1.1f, 0.6f, 1.0f}, 0.12f),
                      hl::Mat4::trs({0, 0.3f, 0}, {}, {1, 1, 1}));
        return m;
    };
    // Captures the count by value, since the mesh data may be made after this function has
    // returned.
    auto barrel = [barrels] {
        hl::MeshData m;
        for (int b = 0; b < barrels; ++b) {
            // Centres the row on x = 0: one barrel sits at 0, two at -0.16 and 0.16, three at
            // -0.32, 0 and 0.32.
            const float x = (static_cast<float>(b) - static_cast<float>(barrels - 1) / 2) * 0.32f;
            parts::append(m, pm::cylinder(0.9f, 0.09f, 10), alongZ({x, 0.35f, 0.7f}));
        }
        return m;
    };
    parts::solid(world, head, "Turret", shapes::composed("Turret", 0, turret), kDarkStone);
    // The barrel count is the key, so each count has a mesh of its own; the turret is the same for
    // every count and uses a fixed key.
    parts::solid(world, head, "Barrels", shapes::composed("Barrels", barrels, barrel), kIron);
    hl::SceneObject& muzzle = world.createObject(children::ref, &shooter);
    // Just past the barrels' front ends, which are at z 0.7 + 0.45 = 1.15.
    muzzle.setLocalPosition({0, 0.4f, 1.2f});
    return shooter;
}

/// Level `level` (0 to 2) of an ordinary tower: taller, with more barrels.
void buildOrdinaryLevel(hl::World& world, hl::SceneObject& level, int index, TowerObjects& out) {
    // Heights are 1.4, 2.0 and 2.6 for index 0, 1 and 2, while the base radius shrinks from 0.75
    // to 0.65.
    const float height = 1.4f + 0.6f * static_cast<float>(index);
    parts::solid(world, level, "Base",
                 shapes::cylinder(height, 0.75f - 0.05f * static_cast<float>(index), 16), kStone,
                 {0, height / 2, 0});
    parts::solid(world, level, "Rim", shapes::cylinder(0.2f, 0.85f, 16), kRoof, {0, height, 0});
    // The rim is 0.2 thick and centred on the tower's height, so the extra 0.1 stands the shooter
    // on its upper face. `out.shooters` must already have an entry for this index.
    out.shooters[static_cast<size_t>(index)].push_back(&buildShooter(world, level, height + 0.1f, index + 1));
}

/// The dragon tower: a rough pillar with a dragon's head that spits fireballs.
void buildDragonLevel(hl::World& world, hl::SceneObject& level, TowerObjects& out) {
    const float height = 2.0f;
    // Seven segments keep the pillar visibly faceted.
    parts::solid(world, level, "Pillar", shapes::cylinder(height, 0.8f, 7), kDarkStone, {0, height / 2, 0});
    hl::SceneObject& shooter = world.createObject("Shooter", &level);
    shooter.setLocalPosition({0, height, 0});
    // Comes before the head, so the resting projectile is child 0 here too, as in an ordinary
    // shooter.
    fireballModel(world, shooter, "Fireball").setLocalPosition({0, 0.55f, 0.95f});
    hl::SceneObject& head = world.createObject("Head", &shooter);
    head.addComponent<hl::Animator>();
    auto skull = [] {
        hl::MeshData m;
        parts::append(m, pm::ellipsoid({0.5f, 0.42f, 0.55f}, 14, 8),
                      hl::Mat4::trs({0, 0.5f, 0}, {}, {1, 1, 1}));
        parts::append(m, pm::roundedBox({0.55f, 0.3f, 0.6f}, 0.1f),
                      hl::Mat4::trs({0, 0.42f, 0.55f}, {}, {1, 1, 1}));
        return m;
    };
    // `side` mirrors both the position and the roll, so the two horns lean to opposite sides in a
    // single mesh.
    auto horns = [] {
        hl::MeshData m;
        for (float side : {-1.f, 1.f})
            parts::append(
                m, pm::cone(0.5f, 0.1f, 8),
                hl::Mat4::trs({0.25f * side, 0.85f, -0.2f}, hl::Quat::euler(-35, 0, -20 * side), {1, 1, 1}));
        return m;
    };
    parts::solid(world, head, "Skull", shapes::composed("DragonSkull", 0, skull), kDragon);
    parts::solid(world, head, "Horns", shapes::composed("DragonHorns", 0, horns),
                 hl::Color::bytes(240, 226, 190));
    // Both eyes carry the same name, so a search by name cannot tell them apart.
    for (float side : {-1.f, 1.f})
        parts::solid(world, head, "Eye", shapes::ellipsoid({0.07f, 0.07f, 0.07f}, 8, 6),
                     hl::Color::bytes(255, 220, 40), {0.2f * side, 0.65f, 0.35f});
    hl::SceneObject& muzzle = world.createObject(children::ref, &shooter);
    muzzle.setLocalPosition({0, 0.45f, 1.0f});
    // The dragon has a single level, so its shooter goes into entry 0, which the caller must have
    // made.
    out.shooters[0].push_back(&shooter);
}

// Anchored at the parent's centre: `at` is an offset from there, with positive x to the right.
hl::SceneObject& panelButton(hl::World& world, hl::SceneObject& parent, std::string name, hl::Vec2 at,
                             hl::Vec2 size, hl::Color color, std::string label, float fontSize) {
    hl::SceneObject& button = ui::element(world, parent, std::move(name), {0.5f, 0.5f}, at, size);
    ui::button(world, button, color, std::move(label), fontSize);
    return button;
}

// The canvas has two faces that fill the same area: the first holds only the open button, the
// second the buy, free and close controls. They overlap, so only one should be active at a time.
void buildPurchase(hl::World& world, hl::SceneObject& slot, const TowerSpot& spot, TowerObjects& out) {
    hl::SceneObject& canvas = world.createObject("Purchase", &slot);
    canvas.setLocalPosition({0, 3.7f, 0});
    // At this scale the 560 by 150 canvas measures about 7.3 by 1.95 world units.
    canvas.setLocalScale({0.013f, 0.013f, 0.013f});
    canvas.addComponent<hl::RectTransform>().sizeDelta = {560, 150};
    canvas.addComponent<hl::Canvas>().renderMode = hl::RenderMode::WorldSpace;
    canvas.addComponent<hl::WorldLabel>();

    hl::SceneObject& first = ui::filling(world, canvas, children::first);
    out.openButton = &panelButton(world, first, "Open", {0, 0}, {320, 110}, ui::kPanel,
                                  spot.isEjderha ? "   DRAGON" : "   TOWER", 44);
    // The disc covers x 10 to 80 of the button, and the spaces at the front of the label keep the
    // word clear of it. It takes no raycasts, so a press on it reaches the button.
    hl::SceneObject& plus = ui::element(world, *out.openButton, "Plus", {0, 0.5f}, {45, 0}, {70, 70});
    ui::image(plus, ui::kGreen, hl::SpriteShape::Circle).raycastTarget = false;
    ui::text(ui::filling(world, plus, "Sign"), "+", 60);

    hl::SceneObject& second = ui::filling(world, canvas, children::second);
    // One row: buy, free, then the close control clear of both, so no press can land on two.
    out.buyButton = &panelButton(world, second, "Buy", {-140, 0}, {210, 110}, ui::kGreen, "0", 56);
    // Centred 36 from the left edge and 50 wide, the coin ends at 61; the price text starts at 64.
    ui::image(ui::element(world, *out.buyButton, "Coin", {0, 0.5f}, {36, 0}, {50, 50}), hl::Color::white(),
              hl::SpriteShape::Coin)
        .raycastTarget = false;
    // The price sits right of its coin, never on it.
    out.buyButton->findChild("Text")->getComponent<hl::RectTransform>()->stretch(64, 0, 8, 0);
    out.adButton = &panelButton(world, second, "Free", {75, 0}, {200, 110}, hl::Color::bytes(150, 90, 210),
                                "  FREE", 46);
    ui::image(ui::element(world, *out.adButton, "Ad", {0, 0.5f}, {36, 0}, {44, 44}), hl::Color::white(),
              hl::SpriteShape::Star)
        .raycastTarget = false;
    // Measured from the centre, buy covers x -245 to -35, free -25 to 175 and close 200 to 264,
    // all within the canvas's half width of 280. Widening one means moving its neighbours.
    out.closeButton =
        &panelButton(world, second, "Close", {232, 0}, {64, 64}, hl::Color::bytes(200, 70, 60), "x", 40);
    // The slot starts on its first face.
    second.setActive(false);
}

} // namespace

// Returns one record per tower spot, in the level's order. The records hold plain pointers to
// objects that belong to the world, so they are valid only as long as those objects exist.
std::vector<TowerObjects> buildTowers(hl::World& world, const hl::BezierPathComponent& path,
                                      float launchDistance, const LevelScene& level) {
    std::vector<TowerObjects> towers;
    hl::SceneObject& group = world.createObject("Towers");
    for (size_t i = 0; i < level.towers.size(); ++i) {
        const TowerSpot& spot = level.towers[i];
        // Stages count from 1: a spot in stage 1 adds no stage length, one in stage 3 adds two.
        // `at` is then measured from the start of its stage.
        const float distance =
            launchDistance + board_layout::kStageLength * static_cast<float>(spot.stage - 1) + spot.at;
        const Vec3 middle = path.pointAtDistance(distance, hl::EndOfPath::Stop);
        const Vec3 along = path.directionAtDistance(distance, hl::EndOfPath::Stop);
        // Turns the direction a quarter in the ground plane: heading (0, 0, 1) gives right (1, 0,
        // 0). Dropping y and normalizing keeps the sideways offset the same on a slope.
        const Vec3 right = Vec3{along.z, 0, -along.x}.normalized();
        TowerObjects out;
        hl::SceneObject& slot = world.createObject("Tower" + std::to_string(i + 1), &group);
        // A positive `side` puts the slot right of the path and a negative one left.
        slot.setPosition(middle + right * (kTowerOffset * static_cast<float>(spot.side)));
        out.slot = &slot;
        buildPurchase(world, slot, spot, out);
        hl::SceneObject& built =
            parts::solid(world, slot, "Foundation", shapes::roundedBox({2.2f, 0.25f, 2.2f}, 0.1f), kDarkStone,
                         {0, 0.12f, 0});
        // An unbuilt slot shows the flat marker below and keeps the foundation hidden.
        built.setActive(false);
        parts::solid(world, slot, "Spot", shapes::cylinder(0.06f, 1.2f, 24),
                     hl::Color::bytes(235, 228, 200, 170), {0, 0.03f, 0});
        hl::SceneObject& levels = world.createObject(children::interact, &slot);
        const int count = spot.isEjderha ? 1 : 3;
        // Must come before the level builders, which index into this vector without growing it.
        out.shooters.resize(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            hl::SceneObject& model = world.createObject("Level" + std::to_string(k + 1), &levels);
            if (spot.isEjderha)
                buildDragonLevel(world, model, out);
            else
                buildOrdinaryLevel(world, model, k, out);
            // Hidden only after it is fully built; no level is visible at the start, not even the
            // first.
            model.setActive(false);
        }
        towers.push_back(std::move(out));
    }
    return towers;
}

// A template for shots: the model plus a hidden burst of eight sparks as its second child.
hl::SceneObject& buildSpear(hl::World& world) {
    hl::SceneObject& root = world.createTemplate("TowerSpear");
    spearModel(world, root, "Model");
    // The impact sparks: shown and left behind where the spear lands.
    hl::SceneObject& effect = world.createObject(children::hitvfx, &root);
    // One sphere serves all the sparks; the scale of 0.18 brings its radius from 0.5 down to 0.09.
    const auto sphere = shapes::ellipsoid({0.5f, 0.5f, 0.5f}, 8, 5);
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about an eighth of a full turn in radians, so eight sparks close the circle.
        const float a = static_cast<float>(i) * 0.785f;
        // The upward part cycles through 0.4, 0.5 and 0.6, so the ring doesn't look flat. The
        // sparks start at a tenth of this direction, close to the centre.
        const Vec3 dir{std::cos(a), 0.4f + 0.1f * static_cast<float>(i % 3), std::sin(a)};
        parts::solid(world, effect, "Spark" + std::to_string(i + 1), sphere,
                     i % 2 ? hl::Color::white() : hl::Color::bytes(255, 230, 140), dir * 0.1f)
            .setLocalScale({0.18f, 0.18f, 0.18f});
    }
    auto& burst = effect.addComponent<Burst>();
    burst.reach = 0.9f;
    burst.lifetime = 0.4f;
    // Left inactive so that the sparks stay out of sight while the spear flies.
    effect.setActive(false);
    return root;
}

// Has the model as its only child: unlike the spear, this template carries no impact effect.
hl::SceneObject& buildFireball(hl::World& world) {
    hl::SceneObject& root = world.createTemplate("TowerFireball");
    fireballModel(world, root, "Model");
    return root;
}

} // namespace hatchline
