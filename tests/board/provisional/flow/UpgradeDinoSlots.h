#pragma once
// Stand-in until the real upgrade-scene button is merged.
#include "platform/core/Component.h"

namespace hatchline {

class UpgradeDinoSlots : public hl::ComponentBase<UpgradeDinoSlots> {
  public:
    bool onUpgScene = false;
    bool closeScene = false;
};

} // namespace hatchline
