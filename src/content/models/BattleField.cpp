#include "content/models/BattleField.h"

#include <string>

#include "content/looks/BattleLooks.h"
#include "content/models/BossModel.h"
#include "content/models/Parts.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Renderer.h"

namespace hatchline {
namespace {

/// The hero stops this far before the launch point of the stage it walks to.
constexpr float kHeroStopBefore = 1;
constexpr float kHeroStopDepth = 6;
/// A second or third boss of a stage stands this much further up the path.
constexpr float kBossSpacing = 7;
/// The base's place along the path, behind the first launch point.
constexpr float kBaseAt = 0.8f;

hl::Quat facingAlong(const hl::BezierPathComponent& path, float distance) {
    hl::Vec3 d = path.directionAtDistance(distance, hl::EndOfPath::Stop);
    return hl::Quat::euler(0, std::atan2(d.x, d.z) * 57.2957795f, 0);
}

void buildHeroStop(hl::World& world, const hl::BezierPathComponent& path, float distance, int stage) {
    hl::SceneObject& stop = world.createObject("HeroStop" + std::to_string(stage + 1));
    stop.tag = tags::Base; // the hero stops at it; enemies find no base on it and walk on
    stop.setPosition(path.pointAtDistance(distance, hl::EndOfPath::Stop));
    stop.setRotation(facingAlong(path, distance));
    auto& box = stop.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    // Deep along the path: the hero walks there at 75 units a second, more than a unit per
    // physics step, and must not step over it.
    box.center = {0, 0.8f, -kHeroStopDepth / 2};
    box.size = {3, 1.6f, kHeroStopDepth};
}

hl::SceneObject& buildFightLight(hl::World& world) {
    hl::SceneObject& light = world.createObject("FightLight");
    light.addComponent<hl::Animator>();
    light.addComponent<ControlGlow>();
    hl::SceneObject& glow = world.createObject("Glow", &light);
    glow.setActive(false);
    return light;
}

} // namespace

hl::Vec3 stageLaunchPoint(const hl::BezierPathComponent& path, float launchDistance, int stage) {
    return path.pointAtDistance(launchDistance + kBossDistance * static_cast<float>(stage),
                                hl::EndOfPath::Stop);
}

BattleObjects buildBattleField(hl::World& world, const hl::BezierPathComponent& path, float launchDistance,
                               const LevelScene& level) {
    BattleObjects out;
    const int stages = static_cast<int>(level.stages.size());
    for (int k = 0; k < stages; ++k) {
        const float at = launchDistance + kBossDistance * static_cast<float>(k + 1);
        hl::SceneObject& point = world.createObject("BossPoint" + std::to_string(k + 1));
        point.setPosition(path.pointAtDistance(at, hl::EndOfPath::Stop));
        point.setRotation(facingAlong(path, at));
        hl::SceneObject& group = world.createObject("Bosses", &point);
        std::vector<hl::SceneObject*> bosses;
        for (size_t b = 0; b < level.stages[static_cast<size_t>(k)].bosses.size(); ++b) {
            hl::SceneObject& boss = buildBoss(world, group, k, static_cast<int>(b));
            const float bossAt = at + kBossSpacing * static_cast<float>(b);
            boss.setPosition(path.pointAtDistance(bossAt, hl::EndOfPath::Stop));
            boss.setRotation(facingAlong(path, bossAt));
            bosses.push_back(&boss);
        }
        point.setActive(k == 0); // a stage's bosses show when it begins
        out.bossPoints.push_back(&point);
        out.bosses.push_back(std::move(bosses));
        if (k > 0) buildHeroStop(world, path, at - kBossDistance - kHeroStopBefore, k);
    }
    // The base stands where the path begins, just behind the launch point, and later just
    // behind each stage's launch point.
    for (int k = 0; k < stages; ++k) {
        const float at = kBaseAt + kBossDistance * static_cast<float>(k);
        out.baseFeet.push_back({path.pointAtDistance(at, hl::EndOfPath::Stop), facingAlong(path, at), at});
    }
    out.base = buildBase(world, out.baseFeet.front().position);
    out.base.root->setRotation(out.baseFeet.front().rotation);
    // The hero waits beside the path just past the launch point: off the lane, and where it
    // steps onto the path it is clear of the base, which would hold it there.
    hl::Vec3 beside = path.pointAtDistance(launchDistance + 1.5f, hl::EndOfPath::Stop) + hl::Vec3{2.2f, 0, 0};
    out.hero = &buildHero(world, beside);
    out.fightLight = &buildFightLight(world);
    return out;
}

} // namespace hatchline
