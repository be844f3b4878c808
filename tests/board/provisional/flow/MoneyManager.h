#pragma once
// Stand-in until the real money counter is merged.
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/Singleton.h"

namespace hatchline {

class MoneyManager : public hl::ComponentBase<MoneyManager, Singleton<MoneyManager>> {
  public:
    float ProfitPerLevel = 0;
    void IncreaseMoneyAndWrite(float addingMoney) {
        ProfitPerLevel += addingMoney;
        SavedPrefs::setFloat(keys::Money, SavedPrefs::getFloat(keys::Money) + addingMoney);
    }
};

} // namespace hatchline
