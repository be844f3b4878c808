#pragma once
// A marching unit's level in a badge over its head. It grows and shrinks with the unit on
// screen, down to a size that still reads, and steps aside from the stage's boss so it never
// hides the fight's target.
#include "platform/core/Component.h"

namespace hatchline {

class StageControl;

class LevelBadge : public hl::ComponentBase<LevelBadge> {
  public:
    int level = 1;
    hl::Color color;
    /// The top of the unit over its feet, in world units: the badge sits just above it.
    float height = 2;
    /// The badge against the unit's height on screen, and its bounds as shares of the
    /// screen's width (a near unit's badge stops growing; a far one's stays readable).
    float unitShare = 0.8f;
    float minimumShare = 0.034f, maximumShare = 0.056f;
    void start() override;
    void lateUpdate() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(stage_); }

  private:
    hl::Handle<hl::SceneObject> badge_;
    hl::Handle<StageControl> stage_;
};

} // namespace hatchline
