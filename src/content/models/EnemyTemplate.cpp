#include "content/models/EnemyTemplate.h"

#include "content/models/DinoTemplate.h"
#include "content/models/EggShell.h"
#include "content/models/HealthBar.h"
#include "content/models/Parts.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using namespace enemy_layout;
using hl::Vec3;

/// The model sizes the spawner gives levels 1 to 5 as they hatch; levels 6 and 7 keep the
/// template's. The mesh is made so that size times scale gives enemySize.
constexpr float kHatchScales[] = {2.172112f, 2.869279f, 1.90506f, 1.7f, 1.4f};

float meshScale(int level) {
    return level <= 5 ? enemySize(level) / kHatchScales[level - 1] : 1.f;
}

hl::SceneObject& child(hl::World& world, hl::SceneObject& parent, const char* name, Vec3 at = {}) {
    hl::SceneObject& o = world.createObject(name, &parent);
    o.setLocalPosition(at);
    return o;
}

/// A trigger box on the lane layer, `front` to `back` along the root's z.
hl::SceneObject& laneBox(hl::World& world, hl::SceneObject& root, const char* name, float size, float front,
                         float back) {
    hl::SceneObject& o = child(world, root, name, {0, 0.6f * size, (front + back) / 2 * size});
    o.setLayer(world.layers().nameToLayer(layers::Raycast));
    auto& box = o.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.8f * size, 1.f * size, (back - front) * size};
    return o;
}

} // namespace

float enemySize(int level) {
    return 0.9f + 0.12f * static_cast<float>(level);
}

std::shared_ptr<const hl::Mesh> sharedEnemyBody(int level) {
    return parts::sharedMesh("enemy body", level, [level] { return enemyBodyMesh(level); });
}

hl::MeshData enemyBodyMesh(int level) {
    hl::MeshData m = dinoBodyMesh(1);
    const int spikes = 1 + level;
    for (int i = 0; i < spikes; ++i) {
        const float z = 0.45f - 1.f * static_cast<float>(i) / static_cast<float>(spikes);
        parts::append(
            m, pm::cone(0.28f, 0.07f),
            hl::Mat4::trs({0, 0.95f - 0.15f * std::abs(z), z}, hl::Quat::euler(-20, 0, 0), {1, 1, 1}));
    }
    return m;
}

hl::SceneObject& buildEnemyTemplate(hl::World& world, const EnemyStats& stats) {
    const float e = enemySize(stats.level);
    const hl::Color color{stats.color.r, stats.color.g, stats.color.b, 1};
    hl::SceneObject& root = world.createTemplate(names::enemyName(stats.level));
    root.tag = tags::Enemy;
    // What walks into the base.
    auto& body = root.addComponent<hl::BoxCollider>();
    body.isTrigger = true;
    body.center = {0, 0.6f * e, 0};
    body.size = {0.6f * e, 1.f * e, 0.6f * e};

    hl::SceneObject& model = child(world, root, "Model"); // 0
    // Enemies walk against the path's direction, so the model faces back along it.
    model.setLocalEulerAngles({0, 180, 0});
    const float grown = stats.level <= 5 ? 0.3f : 1.f;
    model.setLocalScale({grown, grown, grown});
    model.addComponent<hl::Animator>();
    child(world, model, "Rig");
    hl::SceneObject& skin = child(world, model, "Body");
    const float m = meshScale(stats.level);
    skin.setLocalScale({m, m, m});
    auto& renderer = skin.addComponent<hl::SkinnedMeshRenderer>();
    renderer.mesh = sharedEnemyBody(stats.level);
    renderer.setSharedMaterial(parts::material(color, names::enemyName(stats.level)));
    renderer.setEnabled(false); // shows when the egg breaks

    buildUnitHealthBar(world, root, 1.45f * e + 0.25f, 130, hl::Color::bytes(226, 72, 64)); // 1
    // The lane: allies meet "RayLayer"; the enemy behind meets "ArkaEnemy"; its own front
    // trigger, ahead in the walking direction (-z), meets the unit in front.
    laneBox(world, root, names::RayLayer, e, -0.4f, 0.4f);        // 2
    laneBox(world, root, names::ArkaEnemy, e, 0.6f, 1.0f);        // 3
    child(world, root, children::WeaponHitRef, {0, 0.7f * e, 0}); // 4
    laneBox(world, root, "FrontTrigger", e, -0.95f, -0.55f);      // 5
    return root;
}

hl::SceneObject& buildEnemyEgg(hl::World& world, const EnemyStats& stats) {
    hl::SceneObject& root = world.createTemplate("EnemyEgg" + std::to_string(stats.level));
    root.setLocalScale({kEggGrownScale * 0.3f, kEggGrownScale * 0.3f, kEggGrownScale * 0.3f});
    DinoStats look;
    look.level = stats.level;
    look.size = enemySize(stats.level) / kEggGrownScale;
    look.color = stats.color;
    hl::SceneObject& shell = buildEggShell(world, root, look);
    // The shell's parts become the egg's own children 0 to 2, centred on the egg so that it
    // tumbles in place while it spins.
    const float half = dino_layout::kEggHalfHeight * look.size;
    while (shell.childCount() > 0) {
        hl::SceneObject& part = *shell.child(0);
        part.setParent(&root, false);
        part.setLocalPosition(part.localPosition() - Vec3{0, half, 0});
    }
    // The emptied holder goes, or it would take child 0 from the shell.
    shell.setSiblingIndex(root.childCount() - 1);
    world.destroy(shell);
    // The level badge is sized and placed for a board egg: on an egg grown 86 times it would
    // be a dark disc tens of units wide swinging round the field as the egg spins.
    if (hl::SceneObject* badge = root.child(dino_layout::kWholeShell)->findChild("LevelLabel"))
        badge->setActive(false);
    root.addComponent<hl::ContinuousRotation>().speed = 120;
    return root;
}

} // namespace hatchline
