#pragma once
// The results screen's counting: the level's profit runs over into the balance label in
// ticks over TotalTime seconds, then the profit is credited.
#include "platform/core/Component.h"

namespace hatchline {

class UIManager;

class IncreaseDecreaseManager : public hl::ComponentBase<IncreaseDecreaseManager> {
  public:
    /// The first profit threshold (> 0).
    float BaseLimit = 0;
    /// Growth factor of the thresholds and base of the counting step (> 1).
    float Multiplier = 0;
    /// Duration of the counting, in seconds.
    float TotalTime = 10;
    float MoneyProfit = 0;
    float OwnMoney = 0;
    /// The starting exponent, then the counting step.
    float FactorForResult = 1;
    /// The exponent that was used.
    float _factor = 0;
    hl::Handle<UIManager> um;

    void start() override;
    hl::Routine IncreaseDecreaseProcess();
    /// FactorForResult raised by one for each threshold the profit reaches.
    float GetFactor(float _profit, float _baseLimit);

    void visitRefs(hl::RefVisitor& visit) override { visit(um); }

  private:
    /// Thresholds that grow and start above 0; other settings would never end a search.
    bool thresholdsGrow() const;
    void showTexts(float own, float rest);
};

} // namespace hatchline
