#pragma once
// The base's egg, cracking in stages as the base loses health.
#include "platform/core/Component.h"

namespace hatchline {

class EggCrack : public hl::ComponentBase<EggCrack> {
  public:
    /// Skips the first crack stage.
    bool cnt = false;
};

} // namespace hatchline
