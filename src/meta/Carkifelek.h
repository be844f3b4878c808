#pragma once
// The wheel of fortune: a weighted spin picks the multiplier of the level's profit.
#include <vector>

#include "platform/core/Component.h"

namespace hl {
class Text;
}

namespace hatchline {

class Carkifelek : public hl::ComponentBase<Carkifelek> {
  public:
    /// Multiplier per sector, 0 to 5; -1 or 1 is the egg sector.
    std::vector<int> X_Multiple;
    /// Weight per sector.
    std::vector<int> Probabilities;
    hl::Handle<hl::Text> changeText;
    /// The level's profit, taken on the first frame.
    float Profit = 0;

    void visitRefs(hl::RefVisitor& visit) override { visit(changeText); }
};

} // namespace hatchline
