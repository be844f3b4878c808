/*
 * Lays out the battlefield along +z from one length, worked out from the stage count. That length
 * sizes the ground, spaces the path's anchors and bounds the scenery. The path's curve has to
 * exist before buildRibbon, which samples it to lay the sand. The path and launch point are handed
 * back as plain pointers to objects created in the world, for callers to use and not to delete.
 */
#include "content/models/Field.h"

#include <cmath>
#include <string>

#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/BoardLayout.h"
#include "core/SceneNames.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace board_layout;
using hl::Vec3;

constexpr float kPathWidth = 3.2f;

/// The path wanders gently from side to side so the march reads as a road, not a rail.
std::vector<Vec3> pathAnchors(float length) {
    std::vector<Vec3> anchors;
    // At least two anchors, so count - 1 below is not zero. A length of 100 gives 10 anchors,
    // about 11.1 apart, with the last at the far end.
    const int count = static_cast<int>(length / 12) + 2;
    for (int i = 0; i < count; ++i) {
        const float z = kLaunchPoint.z - 3 + length * static_cast<float>(i) / static_cast<float>(count - 1);
        // The first two anchors stay on x = 0 so the path sets off straight; the third is at 2.2 *
        // sin(2.6), about 1.13.
        const float x = i == 0 || i == 1 ? 0 : 2.2f * std::sin(static_cast<float>(i) * 1.3f);
        anchors.push_back({x, 0, z});
    }
    return anchors;
}

void buildRibbon(hl::World& world, hl::SceneObject& path, const hl::BezierPathComponent& curve) {
    const float step = 1.5f;
    std::vector<hl::Mat4> places;
    for (float d = 0; d < curve.length(); d += step) {
        Vec3 at = curve.pointAtDistance(d, hl::EndOfPath::Stop);
        Vec3 dir = curve.directionAtDistance(d, hl::EndOfPath::Stop);
        // Heading from +z, in degrees: a direction along +x gives 90.
        float yaw = std::atan2(dir.x, dir.z) * 57.2958f;
        places.push_back(hl::Mat4::trs(at + Vec3{0, 0.02f, 0}, hl::Quat::euler(0, yaw, 0), {1, 1, 1}));
    }
    // The placements are moved into the lambda, so it needs no curve when it runs. Each slab is
    // 0.3 longer than the step, so neighbours overlap and bends do not open gaps.
    auto ribbon = [places = std::move(places), step] {
        const hl::MeshData slab = pm::box({kPathWidth, 0.04f, step + 0.3f});
        hl::MeshData out;
        for (const hl::Mat4& place : places)
            parts::append(out, slab, place);
        return out;
    };
    parts::solid(world, path, "Sand", shapes::own(std::move(ribbon)), hl::Color::bytes(222, 196, 140));
}

void buildTree(hl::World& world, hl::SceneObject& parent, Vec3 at, float size) {
    hl::SceneObject& tree = world.createObject("Tree", &parent);
    tree.setPosition(at);
    tree.setLocalScale({size, size, size});
    parts::solid(world, tree, "Trunk", shapes::cylinder(1.2f, 0.18f), hl::Color::bytes(120, 84, 52),
                 {0, 0.6f, 0});
    parts::solid(world, tree, "Crown", shapes::cone(2.2f, 1.0f), hl::Color::bytes(46, 130, 70), {0, 1.0f, 0});
    parts::solid(world, tree, "Top", shapes::cone(1.5f, 0.7f), hl::Color::bytes(60, 150, 80), {0, 2.0f, 0});
}

/// The board and the speed control ride to every stage's launch point; nothing tall may stand
/// beside them there and cover them.
bool besideABoard(float z, int stages) {
    for (int k = 0; k < stages; ++k) {
        // A launch at z = 50 rules out z between 34 and 52, both ends excluded.
        const float launch = kLaunchPoint.z + kStageLength * static_cast<float>(k);
        if (z > launch - 16 && z < launch + 2) return true;
    }
    return false;
}

void buildRock(hl::World& world, hl::SceneObject& parent, Vec3 at, float size) {
    parts::solid(world, parent, "Rock", shapes::ellipsoid({0.8f * size, 0.5f * size, 0.6f * size}, 10, 6),
                 hl::Color::bytes(132, 130, 126), at);
}

} // namespace

FieldObjects buildField(hl::World& world, int stages) {
    FieldObjects out;
    // Room past the last boss for a second and third boss of its stage.
    const float length = kStageLength * static_cast<float>(stages) + 24;

    hl::SceneObject& ground = world.createObject("Ground");
    // Far wider and deeper than the view, so its edges never show against the sky.
    parts::solid(world, ground, "Grass", shapes::plane(600, length + 600), hl::Color::bytes(118, 178, 84));
    ground.setPosition({0, 0, length / 2 - 10});
    ground.tag = tags::MeteorArea;
    ground.setLayer(world.layers().nameToLayer(layers::MeteorArea));
    auto& floor = ground.addComponent<hl::BoxCollider>(); // egg pieces land on it
    // The collider is much narrower than the grass, 80 across. It is 0.2 thick and centred 0.1
    // down, which puts its top face at y = 0.
    floor.size = {80, 0.2f, length + 60};
    floor.center = {0, -0.1f, 0};

    hl::SceneObject& path = world.createObject(names::BattlePath);
    hl::PathShape shape;
    shape.anchors = pathAnchors(length);
    auto& curve = path.addComponent<hl::BezierPathComponent>(shape, hl::PathSpace::World);
    buildRibbon(world, path, curve);
    out.battlePath = &path;
    out.pathLength = curve.length();

    hl::SceneObject& start = world.createObject("StartPoint");
    start.tag = tags::StartPoint;
    start.setPosition(kLaunchPoint);
    auto& volume = start.addComponent<hl::CapsuleCollider>();
    volume.isTrigger = true;
    volume.radius = 1.6f;
    volume.height = 4;
    out.startPointMat = parts::material(hl::Color::bytes(50, 200, 69), "startPointMat");
    parts::solid(world, start, "Pad", shapes::cylinder(0.1f, 1.5f, 32), out.startPointMat, {0, 0.07f, 0});
    // Lower and wider than the pad, so it shows as a rim 0.25 wide.
    parts::solid(world, start, "Ring", shapes::cylinder(0.06f, 1.75f, 32),
                 hl::Color::bytes(255, 255, 255, 160), {0, 0.03f, 0});
    world.createObject(children::RotationFixer, &start);
    out.startPoint = &start;

    hl::SceneObject& scenery = world.createObject("Scenery");
    for (int i = 0; i < static_cast<int>(length / 7); ++i) {
        // One spot every 7 units, on alternate sides. Skipped spots still use up their i, and
        // kind, side and size depend on i alone, so the same stage count gives the same scenery.
        const float z = -6 + 7.f * static_cast<float>(i);
        if (besideABoard(z, stages)) continue;
        const float side = i % 2 == 0 ? -1.f : 1.f;
        // Between 5.5 and 9.5 from the middle. The path's anchors sway at most 2.2 and half the
        // sand's width is 1.6, 3.8 together, so raising either eats into the gap.
        const float x = side * (7.5f + 2.f * std::sin(static_cast<float>(i) * 2.1f));
        if (i % 3 == 2)
            buildRock(world, scenery, {x, 0.2f, z}, 0.8f + 0.3f * std::sin(static_cast<float>(i)));
        else
            buildTree(world, scenery, {x, 0, z}, 0.9f + 0.25f * std::cos(static_cast<float>(i)));
    }
    return out;
}

} // namespace hatchline
