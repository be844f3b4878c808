#include "content/models/DinoTemplate.h"

#include "content/models/HealthBar.h"

#include "content/models/EggShell.h"
#include "content/models/Parts.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace dino_layout;
using hl::Mat4;
using hl::Quat;
using hl::Vec3;

// On the board a dino's root is turned -90 degrees about z (it stands on its side, as the
// placement code turns it); what must look upright there is turned back by this.
const Vec3 kUprightOnBoard{0, 0, 90};
constexpr float kMergeTriggerShare = 0.9f;

hl::SceneObject& emptyChild(hl::World& world, hl::SceneObject& parent, std::string name, Vec3 at = {}) {
    hl::SceneObject& o = world.createObject(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

void buildModel(hl::World& world, hl::SceneObject& root, const DinoStats& stats) {
    hl::SceneObject& model = emptyChild(world, root, "Model");
    model.tag = stats.tag;
    model.setLocalScale({stats.size, stats.size, stats.size});
    model.addComponent<hl::Animator>();
    // The merge trigger wraps the egg as it stands on the board, a little inside the root's
    // pick-up box, so that the pick-up ray meets the root first.
    auto& trigger = model.addComponent<hl::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {-kEggHalfHeight, 0, 0};
    trigger.size = Vec3{2 * kEggHalfHeight, 2 * kEggRadius, 2 * kEggRadius} * kMergeTriggerShare;
    // Its body is kinematic on the board; turning it at a drop re-registers the trigger, so an
    // egg let go over its twin parts from it at the next step and the two merge.
    auto& triggerBody = model.addComponent<hl::Rigidbody>();
    triggerBody.useGravity = false;
    triggerBody.setKinematic(true);

    hl::SceneObject& rig = emptyChild(world, model, "Rig");
    hl::SceneObject& hips = emptyChild(world, rig, "Hips", {0, 0.62f, 0});
    auto& body = hips.addComponent<hl::Rigidbody>();
    body.useGravity = false; // carried with the dino, never falling out of it
    body.setKinematic(true);
    emptyChild(world, hips, "Head", {0, 0.4f, 0.5f});
    emptyChild(world, hips, "Tail", {0, 0, -0.6f});

    hl::SceneObject& skin = emptyChild(world, model, "Body");
    auto& renderer = skin.addComponent<hl::SkinnedMeshRenderer>();
    renderer.mesh = sharedDinoBody(stats.level);
    renderer.setSharedMaterial(parts::material({stats.color.r, stats.color.g, stats.color.b, 1}, stats.tag));
    renderer.setEnabled(false); // only the egg shows on the board
}

void buildHealthBar(hl::World& world, hl::SceneObject& root, float size) {
    buildUnitHealthBar(world, root, 1.45f * size + 0.2f, 150, hl::Color::bytes(84, 214, 90)).setActive(false);
}

void buildLaneTrigger(hl::World& world, hl::SceneObject& root, const char* name, const char* tag, Vec3 at,
                      float size) {
    hl::SceneObject& o = emptyChild(world, root, name, at);
    o.tag = tag;
    o.setLayer(world.layers().nameToLayer(layers::Raycast));
    auto& box = o.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.8f * size, 1.f * size, 0.4f * size};
    box.setEnabled(false); // switched on 0.8 s after the launch
}

} // namespace

hl::MeshData dinoBodyMesh(int level) {
    hl::MeshData m;
    auto put = [&](const hl::MeshData& part, Vec3 at, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
        parts::append(m, part, Mat4::trs(at, Quat::euler(euler), scale));
    };
    put(pm::ellipsoid({0.34f, 0.32f, 0.5f}), {0, 0.62f, 0});
    put(pm::capsule(0.5f, 0.13f), {0, 0.85f, 0.36f}, {40, 0, 0}); // neck
    put(pm::ellipsoid({0.22f, 0.2f, 0.3f}), {0, 1.05f, 0.55f});
    put(pm::cone(0.75f, 0.2f), {0, 0.6f, -0.35f}, {-95, 0, 0}); // tail, pointing back
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.22f, 0.22f})
            put(pm::capsule(0.5f, 0.1f), {x, 0.25f, z});
    // Back plates from level 4, one more every two levels; horns from level 7.
    const int plates = level >= 4 ? 1 + (level - 4) / 2 : 0;
    for (int i = 0; i < plates; ++i) {
        float z = 0.3f - 0.6f * static_cast<float>(i + 1) / static_cast<float>(plates + 1);
        put(pm::cone(0.22f, 0.09f), {0, 0.9f, z}, {-15, 0, 0});
    }
    if (level >= 7)
        for (float x : {-0.1f, 0.1f})
            put(pm::cone(0.2f, 0.05f), {x, 1.22f, 0.5f}, {-20, 0, x * 150});
    return m;
}

std::shared_ptr<const hl::Mesh> sharedDinoBody(int level) {
    return parts::sharedMesh("dino body", level, [level] { return dinoBodyMesh(level); });
}

hl::SceneObject& buildDinoTemplate(hl::World& world, const DinoStats& stats) {
    const float s = stats.size;
    hl::SceneObject& root = world.createTemplate(names::dinoName(stats.level));
    root.tag = tags::drag;
    // The pick-up target: the egg as it stands on the board.
    auto& pick = root.addComponent<hl::BoxCollider>();
    pick.center = {-kEggHalfHeight * s, 0, 0};
    pick.size = {2 * kEggHalfHeight * s, 2 * kEggRadius * s, 2 * kEggRadius * s};

    buildModel(world, root, stats);                                                            // 0
    buildHealthBar(world, root, s);                                                            // 1
    emptyChild(world, root, "HitPoint", {0, 0.9f * s, 0.5f * s});                              // 2
    emptyChild(world, root, "MoneyPoint", {0, 1.8f * s, 0});                                   // 3
    buildLaneTrigger(world, root, "FrontTrigger", tags::OnT, {0, 0.6f * s, 0.75f * s}, s);     // 4
    buildLaneTrigger(world, root, names::RayLayer, tags::ArkaT, {0, 0.6f * s, -0.55f * s}, s); // 5
    emptyChild(world, root, "Shadow");                                                         // 6
    hl::SceneObject& egg = buildEggShell(world, root, stats);                                  // 7
    egg.setLocalEulerAngles(kUprightOnBoard);
    return root;
}

} // namespace hatchline
