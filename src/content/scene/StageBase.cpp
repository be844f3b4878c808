#include "content/scene/StageBase.h"

#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "battle/UnitParts.h"
#include "board/Grabber.h"

namespace hatchline {

void StageBase::lateUpdate() {
    StageControl* control = stages.get();
    if (!control || control->stageCount == placedStage_) return;
    placedStage_ = control->stageCount;
    const int index = placedStage_ - 1;
    if (index < 0 || index >= static_cast<int>(feet.size())) return;
    const Foot& foot = feet[static_cast<size_t>(index)];
    object().setPosition(foot.position);
    object().setRotation(foot.rotation);
    // Enemies still below the new foot can never reach the base: they leave the fight rather
    // than wander on out of sight.
    Grabber* hub = grab.get();
    if (!hub) return;
    std::vector<hl::SceneObject*> behind;
    for (const auto& handle : hub->trueListEnem)
        if (hl::SceneObject* enemy = handle.get())
            if (PathFollower* walker = unit::follower(enemy);
                walker && walker->distanceTravelled < foot.distance)
                behind.push_back(enemy);
    for (hl::SceneObject* enemy : behind)
        unit::fellEnemy(*enemy, &hub->trueListEnem);
}

} // namespace hatchline
