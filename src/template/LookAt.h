#pragma once
// Billboard of a floating label: it always faces the screen, and a money label's canvas rises.
#include "platform/core/Component.h"

namespace hatchline {

class LookAt : public hl::ComponentBase<LookAt> {
  public:
    void start() override;
    void update() override;
};

} // namespace hatchline
