#pragma once
// Stand-in until the real platform prices are merged.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class PlatformPrices : public hl::ComponentBase<PlatformPrices> {
  public:
    std::vector<int> prices;
    std::vector<int> eggPrices;
    bool isPosTrue = false;
};

} // namespace hatchline
