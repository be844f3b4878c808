#pragma once
// A door at the end of a stack track: the player who runs through it ends the run. The take
// is multiplied by the door's number (its picker's type: "B2" doubles, "B5" five times): each
// stacked piece brings that many money pickups more, less the one it brought when collected.
// The first door passed counts; the level succeeds a moment later.
#include "platform/core/Component.h"

namespace hatchline {

class StackDoor : public hl::ComponentBase<StackDoor> {
  public:
    /// Seconds from the door to the results screen.
    float successDelay = 1.5f;
    /// This door was the one run through.
    bool passed = false;

    /// The door's multiplier, from the BossDoorManager on its object (1 without one).
    int multiplier() const;
    void onTriggerEnter(hl::Collider& other) override;

  private:
    hl::Routine Succeed();
};

} // namespace hatchline
