#pragma once
// A touch logger: names its object on the console whenever a first touch begins.
#include "platform/core/Component.h"

namespace hatchline {

class mouseDownDeneme : public hl::ComponentBase<mouseDownDeneme> {
  public:
    void update() override;
};

} // namespace hatchline
