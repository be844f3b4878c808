/*
 * Builds one boss as a tree of body, health bar, triggers and spawn point, all sized from
 * bossSize. The children are created in the order boss_layout lists, so that order must not
 * change. The root stays unscaled and its +z points away from the player; the model alone is
 * turned and scaled, which is why the other parts multiply their own measures by the size.
 */
#include "content/models/BossModel.h"

#include <string>

#include "content/models/EnemyTemplate.h"
#include "content/models/HealthBar.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using hl::Vec3;

const hl::Color kBossColors[] = {hl::Color::bytes(120, 62, 140), hl::Color::bytes(150, 52, 60),
                                 hl::Color::bytes(70, 44, 96)};

hl::MeshData crownMesh() {
    hl::MeshData m;
    parts::append(m, pm::cylinder(0.12f, 0.2f, 16), hl::Mat4::trs({0, 0, 0}, {}, {1, 1, 1}));
    // Five spikes stand 72 degrees apart on a ring of 0.17, just inside the band's radius of 0.2.
    // The first is at the front (z = 0.17), the second near x = 0.16, z = 0.05.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.f * 3.14159f / 180.f;
        parts::append(m, pm::cone(0.16f, 0.05f),
                      hl::Mat4::trs({0.17f * std::sin(a), 0.12f, 0.17f * std::cos(a)}, {}, {1, 1, 1}));
    }
    return m;
}

} // namespace

float bossSize(int stageIndex) {
    // Adds a quarter unit per stage, so the third stage's boss (index 2) is 0.5 larger than the
    // first's.
    return 2.f * enemySize(3) + 0.25f * static_cast<float>(stageIndex);
}

hl::SceneObject& buildBoss(hl::World& world, hl::SceneObject& parent, int stageIndex, int bossIndex) {
    const float b = bossSize(stageIndex);
    // Colours repeat after three stages, so index 3 takes the first again. The index must not be
    // negative.
    const hl::Color color = kBossColors[stageIndex % 3];
    hl::SceneObject& boss = world.createObject("Boss" + std::to_string(bossIndex + 1), &parent);
    boss.tag = tags::Boss;

    hl::SceneObject& model = world.createObject("Model", &boss); // 0
    model.setLocalEulerAngles({0, 180, 0});                      // faces the player, down the path
    model.setLocalScale({b, b, b});
    model.addComponent<hl::Animator>();
    world.createObject("Rig", &model);
    // Every boss wears the same body, made once, when it is first drawn or measured.
    hl::SceneObject& body = parts::solid(world, model, "Body", sharedEnemyBody(6), color);
    // As a child of the body, the crown is placed in unscaled model units and grows and turns with
    // it.
    parts::solid(world, body, "Crown", shapes::composed("Crown", 0, crownMesh),
                 hl::Color::bytes(255, 206, 60), {0, 1.28f, 0.55f});

    buildUnitHealthBar(world, boss, 1.55f * b + 0.3f, 220, hl::Color::bytes(226, 72, 64)); // 1

    // Allies that walk into this fight the boss.
    hl::SceneObject& hitbox = world.createObject("Hitbox", &boss); // 2
    hitbox.tag = tags::Boss;
    // Negative z is the player's side. With a size of 2 the box is centred 1.1 in front of the
    // boss and reaches from 0.8 to 1.4.
    hitbox.setLocalPosition({0, 0.6f * b, -0.55f * b});
    auto& box = hitbox.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.9f * b, 1.2f * b, 0.3f * b};

    hl::SceneObject& ray = world.createObject(names::RayLayer, &boss); // 3
    ray.setLocalPosition({0, 0.6f * b, 0});
    ray.addComponent<hl::BoxCollider>().isTrigger = true;
    ray.getComponent<hl::BoxCollider>()->size = {0.8f * b, 1.2f * b, 0.8f * b};

    // Enemies are placed here and step onto the path beside the boss; their eggs appear 10
    // units towards -x, which is on the path.
    hl::SceneObject& spawn = world.createObject(children::EnemyStart, &boss); // 4
    // The 10 sideways is fixed, to match the eggs' offset, while the distance in front grows with
    // the boss: a size of 4 gives z = -5.6.
    spawn.setLocalPosition({10, 0.8f, -0.9f * b - 2});
    return boss;
}

} // namespace hatchline
