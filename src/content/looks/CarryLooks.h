#pragma once
// A picked-up egg rises off its platform while it is carried, so the player sees it is held.
#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace hatchline {

class Grabber;

/// On a dino's egg shell: lifted while its dino is the carried one, settled back when let go.
class LiftWhileCarried : public hl::ComponentBase<LiftWhileCarried> {
  public:
    float lift = 0.7f;
    /// Units a second, in real time (the upgrade scene stops game time).
    float speed = 5;
    void start() override;
    void lateUpdate() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(grab_); }

  private:
    hl::Handle<Grabber> grab_;
    hl::Vec3 rest_;
    float raised_ = 0;
};

} // namespace hatchline
