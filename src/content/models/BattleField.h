#pragma once
// The battle laid along the march path: one boss point per stage with its bosses, the hero's
// stop where each later stage begins, the base at the foot of the path (and of each later
// stage, where it moves when that stage begins), the hero, the fight
// light and the camera that follows the hero between stages.
#include <vector>

#include "content/data/LevelData.h"
#include "content/models/BaseNest.h"
#include "content/scene/BoardLayout.h"
#include "content/scene/StageBase.h"
#include "platform/core/World.h"

namespace hl {
class BezierPathComponent;
}

namespace hatchline {

/// Path distance from the launch point to a stage's boss, and so between the launch points
/// of two stages. Enemies spawn more than 40 units from the launch point (which stays shut
/// while the first enemy is closer), so the player can launch before they arrive.
inline constexpr float kBossDistance = board_layout::kStageLength;

struct BattleObjects {
    /// Index k: stage k + 1's point; the bosses are the children of its child 0.
    std::vector<hl::SceneObject*> bossPoints;
    std::vector<std::vector<hl::SceneObject*>> bosses;
    BaseObjects base;
    /// Where the base stands while each stage is fought: the same place relative to that
    /// stage's launch point as at the start.
    std::vector<StageBase::Foot> baseFeet;
    hl::SceneObject* hero = nullptr;
    hl::SceneObject* fightLight = nullptr;
};

/// `launchDistance`: where the launch point sits along the path.
BattleObjects buildBattleField(hl::World& world, const hl::BezierPathComponent& path, float launchDistance,
                               const LevelScene& level);
/// Where stage `stage` (from 0) is fought from: the launch point's place in it.
hl::Vec3 stageLaunchPoint(const hl::BezierPathComponent& path, float launchDistance, int stage);

} // namespace hatchline
