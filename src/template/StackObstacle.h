#pragma once
// An obstacle on a stack track: a stacked piece that runs into it is knocked off with every
// piece after it (they land ahead and can be collected again), or, for a blade, only that
// piece is lost, the chain closes up behind it and the blade breaks.
#include "platform/core/Component.h"

namespace hatchline {

class StackObstacle : public hl::ComponentBase<StackObstacle> {
  public:
    enum class Kind { KnockOff, Cut };
    Kind kind = Kind::KnockOff;
    /// A blade that has taken its piece.
    bool spent = false;

    void onTriggerEnter(hl::Collider& other) override;
};

} // namespace hatchline
