#pragma once
// A marching unit's level in a badge over its head, kept the same size on screen however far
// up the field the unit is, so a dino's or an enemy's level reads at a glance in the fight.
#include "platform/core/Component.h"

namespace hatchline {

class LevelBadge : public hl::ComponentBase<LevelBadge> {
  public:
    int level = 1;
    hl::Color color;
    /// Over the unit's feet, in its own units: just above its health bar.
    float height = 2;
    /// The badge's height as a share of the screen's.
    float screenShare = 0.03f;
    void start() override;
    void lateUpdate() override;

  private:
    hl::Handle<hl::SceneObject> badge_;
};

} // namespace hatchline
