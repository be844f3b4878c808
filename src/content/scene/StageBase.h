#pragma once
// The one base of a level moves up the path with the fight: at each stage change it goes to
// the new stage's foot, so the enemies of every stage walk into it inside that stage's view.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace hatchline {

class Grabber;
class StageControl;

class StageBase : public hl::ComponentBase<StageBase> {
  public:
    struct Foot {
        hl::Vec3 position;
        hl::Quat rotation;
        /// Along the march path.
        float distance = 0;
    };
    hl::Handle<StageControl> stages;
    hl::Handle<Grabber> grab;
    /// One per stage, the first where the base stands at the start.
    std::vector<Foot> feet;

    void lateUpdate() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(stages, grab); }

  private:
    int placedStage_ = 1;
};

} // namespace hatchline
