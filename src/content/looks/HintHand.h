#pragma once
// A pointing hand of the guide's hints. It taps on its target, or swipes from one target to
// another, in real time, so it keeps moving while the game stands still. A target is an
// interface element (its centre) or a world object (its point on screen).
#include "platform/core/Component.h"

namespace hatchline {

class HintHand : public hl::ComponentBase<HintHand> {
  public:
    hl::Handle<hl::SceneObject> from;
    /// Empty: the hand taps on `from`.
    hl::Handle<hl::SceneObject> to;
    /// Seconds of one tap or one swipe.
    float period = 1.2f;
    /// Hand size in reference pixels; the fingertip is put on the target.
    float size = 150;
    /// Points down from above, for targets at the foot of the screen.
    bool pointDown = false;

    void update() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(from, to); }
};

} // namespace hatchline
