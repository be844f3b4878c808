/*
 * Animates the level's profit running into the balance label, then credits it. start() copies both
 * amounts from the MoneyManager, derives the counting step and launches the routine, which works
 * on local copies and changes only the labels until its end.
 */
#include "template/IncreaseDecreaseManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"

namespace hatchline {

// An infinite profit is refused too: the limit would overflow to infinity and the search would
// still find it reached.
bool IncreaseDecreaseManager::thresholdsGrow() const {
    return std::isfinite(BaseLimit) && std::isfinite(Multiplier) && std::isfinite(MoneyProfit) &&
           BaseLimit > 0 && Multiplier > 1;
}

void IncreaseDecreaseManager::showTexts(float own, float rest) {
    if (UIManager* screen = um.get()) screen->SetMoneyTexts(own, rest);
}

void IncreaseDecreaseManager::start() {
    hl::World& world = this->world();
    if (const MoneyManager* money = world.findObjectOfType<MoneyManager>()) {
        OwnMoney = money->money;
        MoneyProfit = money->moneyCount;
    }
    um = hl::Handle<UIManager>(world.findObjectOfType<UIManager>());
    showTexts(OwnMoney, MoneyProfit);

    float exponent = FactorForResult;
    // With BaseLimit 100, Multiplier 2 and a profit of 500, the limits 100, 200 and 400 are
    // reached, so a starting exponent of 1 becomes 4.
    if (thresholdsGrow())
        for (float limit = BaseLimit; MoneyProfit >= limit; limit *= Multiplier)
            exponent += 1;
    _factor = exponent;
    // From here on the field holds the step, 2^4 = 16 in that example, and no longer the exponent.
    // The routine reads it, so it is set first.
    FactorForResult = std::pow(Multiplier, exponent);
    startRoutine(IncreaseDecreaseProcess());
}

hl::Routine IncreaseDecreaseManager::IncreaseDecreaseProcess() {
    float own = OwnMoney, rest = MoneyProfit;
    // Settings that cannot count show the totals at once.
    const double wholeSteps =
        thresholdsGrow() ? std::floor(static_cast<double>(MoneyProfit) / Multiplier) : 0;
    // Clamped before the cast, since converting an out-of-range double to int is undefined; a
    // negative profit gives no ticks.
    const int ticks = static_cast<int>(std::clamp(wholeSteps, 0.0, static_cast<double>(INT_MAX)));
    // With no ticks this division yields no usable number, but the loop that reads it does not
    // run.
    const double interval = static_cast<double>(TotalTime) / ticks;
    double due = world().time().time;
    for (int i = 0; i < ticks; ++i) {
        showTexts(own, rest);
        own += FactorForResult;
        rest -= FactorForResult;
        // Ticks keep their schedule: several fall into one frame when they come faster than frames.
        due += interval;
        const double now = world().time().time;
        if (due > now) co_await hl::wait(static_cast<float>(due - now));
    }
    // Moves over whatever is left, so the label ends on the sum of both amounts.
    own += rest;
    showTexts(own, 0);
    // Looked up again, because the routine may have waited many frames since start().
    if (MoneyManager* money = world().findObjectOfType<MoneyManager>())
        money->IncreaseMoneyAndWrite(MoneyProfit);
}

float IncreaseDecreaseManager::GetFactor(float _profit, float _baseLimit) {
    if (_profit < _baseLimit) return FactorForResult;
    if (!(std::isfinite(_profit) && std::isfinite(_baseLimit) && _baseLimit > 0 &&
          std::isfinite(Multiplier) && Multiplier > 1))
        return FactorForResult;
    while (_profit >= _baseLimit) {
        // Raises the local limit only, while the count goes into the member, so successive calls
        // add up.
        _baseLimit *= Multiplier;
        FactorForResult += 1;
    }
    return FactorForResult;
}

} // namespace hatchline
