/*
 * Assembles the base and the hero from simple shapes as trees of scene objects, with colliders,
 * tags and some parts hidden at the start. buildBase places the zone, hit point and holder first,
 * then has buildEgg and buildNestLooks fill in the egg and its surroundings. Creation order
 * matters throughout, because base_layout names children by index. Parts below each root are
 * placed in local coordinates, so a caller can turn the finished root and everything follows.
 */
#include "content/models/BaseNest.h"

#include <cmath>
#include <string>

#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace base_layout;
using hl::Vec3;

// The egg is an ellipsoid centred kEggHalf above its object's origin, so its lowest point rests at
// height 0 and its top is at 2.
constexpr float kEggRadius = 0.75f, kEggHalf = 1.0f;
const hl::Color kShell = hl::Color::bytes(250, 240, 214), kSpots = hl::Color::bytes(120, 186, 120),
                kStraw = hl::Color::bytes(196, 152, 84), kDark = hl::Color::bytes(120, 88, 52);

// Appends the new object as the parent's last child, so the order of calls decides the index by
// which it is found later.
hl::SceneObject& node(hl::World& world, hl::SceneObject& parent, std::string name, Vec3 at = {}) {
    hl::SceneObject& o = world.createObject(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

/// A curved plate of the egg's shell at `angle` degrees round it and `height` up, loose once
/// its stage breaks.
void plate(hl::World& world, hl::SceneObject& group, int index, float angle, float height, hl::Color color,
           const char* tag) {
    const float rad = angle * 3.14159265f / 180.f;
    // `height` runs from -1 at the egg's foot to 1 at its top, so 0.75 gives y = 1.75.
    const float y = kEggHalf + height * kEggHalf;
    // An ellipsoid's cross-section shrinks with sqrt(1 - height²), and the 1.02 lifts the plate
    // just clear of the shell. At height 0.75 the ring is 0.75 * 0.66 * 1.02, about 0.51. The
    // floor of 0.05 keeps the root real and the ring above zero near the poles.
    const float ring = kEggRadius * std::sqrt(std::max(0.05f, 1 - height * height)) * 1.02f;
    hl::SceneObject& piece =
        parts::solid(world, group, "Plate" + std::to_string(index + 1), shapes::box({0.5f, 0.42f, 0.08f}),
                     color, {std::sin(rad) * ring, y, std::cos(rad) * ring});
    // Tilts the plate with the shell's slope, by 37.5 degrees at height 0.75, and turns its face
    // outwards at `angle`.
    piece.setLocalEulerAngles({-height * 50, angle, 0});
    piece.tag = tag;
    piece.addComponent<hl::BoxCollider>().size = {0.5f, 0.42f, 0.08f};
    // Kinematic bodies ignore gravity, so the plates hang on the shell until something releases
    // them.
    piece.addComponent<hl::Rigidbody>().setKinematic(true);
}

hl::SceneObject& buildEgg(hl::World& world, hl::SceneObject& holder) {
    hl::SceneObject& egg = node(world, holder, "BaseEgg", {0, 0.15f, 0});
    // The shell must stay child 0 and the pieces child 1, since the crack stages are looked up
    // under the egg's child 1.
    hl::SceneObject& whole = node(world, egg, "Shell");
    parts::solid(world, whole, "Egg", shapes::ellipsoid({kEggRadius, kEggHalf, kEggRadius}, 24, 16), kShell,
                 {0, kEggHalf, 0});
    hl::SceneObject& pieces = node(world, egg, "Pieces");
    // Four bands from the top down break as the base weakens; the last group bursts at the fall.
    for (int stage = 0; stage < kCrackStages; ++stage) {
        hl::SceneObject& group = node(world, pieces, "Stage" + std::to_string(stage + 1));
        // The bands sit at 0.75, 0.3, -0.15 and -0.6, each turned 45 degrees from the one above so
        // that the plates' gaps do not line up.
        const float height = 0.75f - 0.45f * static_cast<float>(stage);
        for (int i = 0; i < 4; ++i)
            plate(world, group, i, 90.f * static_cast<float>(i) + 45.f * static_cast<float>(stage), height,
                  stage % 2 == 0 ? kSpots : kShell, tags::Untagged);
    }
    // Must follow the four stages to be child kCrackStages. Its six plates alternate between
    // heights -0.2 and 0.1 and carry the EggPiece tag, which the stage plates do not.
    hl::SceneObject& last = node(world, pieces, "Burst");
    for (int i = 0; i < 6; ++i)
        plate(world, last, i, 60.f * static_cast<float>(i), -0.2f + 0.3f * static_cast<float>(i % 2), kShell,
              tags::EggPiece);
    return egg;
}

void buildNestLooks(hl::World& world, hl::SceneObject& root, Vec3 at) {
    hl::SceneObject& nest = node(world, root, children::EggNest, at);
    hl::SceneObject& stages = node(world, nest, children::EggStages);
    hl::SceneObject& intact = node(world, stages, "Intact");
    parts::solid(world, intact, "Straw", shapes::cylinder(0.35f, 1.35f, 28), kStraw, {0, 0.17f, 0});
    hl::SceneObject& damaged = node(world, stages, "Damaged");
    parts::solid(world, damaged, "Straw", shapes::cylinder(0.25f, 1.3f, 10), kDark, {0, 0.12f, 0});
    // Intact and Damaged fill the same place, so one is hidden while the other shows.
    damaged.setActive(false);
    hl::SceneObject& glowVfx = node(world, nest, children::EggGlowVFX, {0, 1.1f, 0});
    parts::solid(world, glowVfx, "Halo", shapes::ellipsoid({1.05f, 1.3f, 1.05f}, 16, 10),
                 hl::Color::bytes(255, 240, 150, 60));
    hl::SceneObject& glow = node(world, nest, children::EggGlow, {0, 0.03f, 0});
    // Lays the upright circle flat, a little above the ground.
    glow.setLocalEulerAngles({90, 0, 0});
    auto& disc = glow.addComponent<hl::SpriteRenderer>();
    disc.sprite = hl::SpriteShape::Circle;
    disc.size = {3.4f, 3.4f};
    disc.color = hl::Color::bytes(255, 236, 120, 110);
}

// Merges the figure into one mesh, so hat, staff and body all take the single colour given in
// buildHero.
hl::MeshData knightMesh() {
    hl::MeshData m;
    auto put = [&](const hl::MeshData& part, Vec3 at) {
        parts::append(m, part, hl::Mat4::trs(at, {}, {1, 1, 1}));
    };
    put(pm::capsule(0.9f, 0.28f), {0, 0.75f, 0});             // body
    put(pm::ellipsoid({0.24f, 0.24f, 0.24f}), {0, 1.38f, 0}); // head
    put(pm::cone(0.35f, 0.22f), {0, 1.7f, 0});                // hat
    put(pm::capsule(0.5f, 0.09f), {-0.14f, 0.25f, 0});
    put(pm::capsule(0.5f, 0.09f), {0.14f, 0.25f, 0});
    put(pm::cylinder(1.7f, 0.04f), {0.42f, 0.95f, 0.1f}); // staff
    put(pm::ellipsoid({0.1f, 0.1f, 0.1f}), {0.42f, 1.85f, 0.1f});
    return m;
}

} // namespace

BaseObjects buildBase(hl::World& world, Vec3 at) {
    BaseObjects out;
    hl::SceneObject& root = world.createObject("Base");
    root.setPosition(at);
    out.root = &root;

    // The zone's origin is 0.8 up, so the fence posts, 1.1 high and centred at -0.25, reach from
    // the ground to 1.1.
    hl::SceneObject& zone = node(world, root, "BaseZone", {0, 0.8f, 0}); // 0
    zone.tag = tags::Base;
    auto& box = zone.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    box.size = {2.6f, 1.6f, 1.2f};
    out.zone = &zone;
    // A low fence across the path marks where enemies break in.
    for (float x : {-1.4f, 1.4f})
        parts::solid(world, zone, "Post", shapes::cylinder(1.1f, 0.12f, 10), kDark, {x, -0.25f, 0});
    parts::solid(world, zone, "Rail", shapes::box({2.9f, 0.12f, 0.12f}), kStraw, {0, 0.15f, 0});
    // The nest stands beside the path's foot, clear of the launch point; the zone spans the path.
    const Vec3 nestAt{-3.4f, 0, 0.4f};
    node(world, root, "HitPoint", nestAt + Vec3{0, 1.2f, 0.6f}); // 1

    // Three named children come first to fill indices 0 to 2, which puts the ruin at kRuin and the
    // egg at kEgg. Adding a child before them would shift both.
    hl::SceneObject& holder = node(world, root, "Holder", nestAt); // 2
    for (const char* name : {"Rim", "Stones", "Twigs"})
        node(world, holder, name);
    parts::solid(world, *holder.child(1), "Stone", shapes::ellipsoid({0.35f, 0.25f, 0.3f}, 10, 6),
                 hl::Color::bytes(132, 130, 126), {1.3f, 0.15f, 0.4f});
    hl::SceneObject& ruin = node(world, holder, "Ruin"); // 3
    parts::solid(world, ruin, "Smoke", shapes::ellipsoid({1.2f, 0.6f, 1.2f}, 14, 8),
                 hl::Color::bytes(90, 90, 90, 160), {0, 0.6f, 0});
    ruin.setActive(false);
    out.egg = &buildEgg(world, holder); // 4
    buildNestLooks(world, root, nestAt);
    return out;
}

hl::SceneObject& buildHero(hl::World& world, Vec3 at) {
    hl::SceneObject& root = world.createObject(names::OurCharacter);
    root.setPosition(at);
    hl::SceneObject& model = node(world, root, "Model");
    // The tag and the trigger sit on the model, not on the root, so a collision reports the model
    // and code needing the root must go up to its parent.
    model.tag = tags::OurCharacter;
    model.addComponent<hl::Animator>();
    auto& trigger = model.addComponent<hl::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 0.9f, 0.2f};
    trigger.size = {0.6f, 1.6f, 0.8f};
    parts::solid(world, model, "Keeper", shapes::composed("Keeper", 0, knightMesh),
                 hl::Color::bytes(70, 110, 200));
    return root;
}

} // namespace hatchline
