#pragma once
// The row of stages of a level: stage changes, the hero's walk and the progress markers.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class Grabber;
class OurCharacter;

class StageControl : public hl::ComponentBase<StageControl> {
  public:
    int howManyStages = 0;
    /// The current stage, from 1.
    int stageCount = 1;
    std::vector<hl::Handle<hl::SceneObject>> bossPoints;
    std::vector<hl::Handle<hl::SceneObject>> camPoints;
    hl::Handle<Grabber> grab;
    hl::Handle<hl::SceneObject> stageProgress;
    hl::Handle<hl::SceneObject> ourCh;
    hl::Handle<hl::SceneObject> chCam;
    hl::Handle<OurCharacter> ourchSc;
    hl::Handle<hl::SceneObject> upgSlotButon;
    /// Board dinos put away during a stage change.
    std::vector<hl::Handle<hl::SceneObject>> temp;
    bool onStageChange = false;

    void start() override;
    /// The walking speeds.
    void update() override;
    /// Leaves the finished stage for the next one.
    void StageChange();
    /// The board comes back once the hero stands at the next base. Runs on the hero, so the
    /// routine holds this controller weakly.
    hl::Routine BoardSetActive();
    /// The level start: the first active boss of stage 1 starts spawning, its first cycle on
    /// `host`.
    void StartFirstBoss(hl::Component& host);
    /// Heard from the level-start event: the first boss spawns, its first cycle on the
    /// interface manager.
    void OnLevelStart();
    void onDestroy() override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(bossPoints, camPoints, grab, stageProgress, ourCh, chCam, ourchSc, upgSlotButon, temp);
    }
};

} // namespace hatchline
