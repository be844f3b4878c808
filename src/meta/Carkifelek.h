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

    void start() override;
    void onEnable() override;
    /// The claim button shows what the sector under the pointer would pay.
    void update() override;

    /// Stops the disc on a weighted sector and records its multiplier.
    void CarkifelekStop();
    /// The multiplier of the sector under the pointer (-1 read as 1).
    int GetCarkValue() const;
    /// A weighted random sector's centre angle in degrees.
    float GetAngleFromProbabilities();

    void visitRefs(hl::RefVisitor& visit) override { visit(changeText); }

  private:
    int multiplierOf(int sector) const;
};

} // namespace hatchline
