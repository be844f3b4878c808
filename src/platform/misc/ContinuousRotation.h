#pragma once
// Turns its object about its own z axis at a steady speed while enabled, in game time (the
// wheel's disc, the enemies' eggs).
#include "platform/core/Component.h"

namespace hl {

class ContinuousRotation : public ComponentBase<ContinuousRotation> {
  public:
    /// Degrees per second of game time; positive turns the local Euler z angle upwards.
    float speed = 90.f;
    void update() override;
};

} // namespace hl
