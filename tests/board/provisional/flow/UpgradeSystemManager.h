#pragma once
// Stand-in until the real upgrade lines are merged.
#include "flow/MoneyManager.h"

namespace hatchline {

class UpgradeSystemBaseManager : public hl::Component {
  public:
    void SetMoney(float number) {
        if (auto money = MoneyManager::Instance()) money->IncreaseMoneyAndWrite(-number);
    }
};

class UpgradeSystemManager : public hl::ComponentBase<UpgradeSystemManager, UpgradeSystemBaseManager> {};

} // namespace hatchline
