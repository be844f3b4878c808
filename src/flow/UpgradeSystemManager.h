#pragma once
// The button handlers of the four upgrade lines, on "UpgradeButtons"; hides the lines when
// the level starts.
#include "flow/UpgradeSystemBaseManager.h"

namespace hatchline {

class UpgradeSystemManager : public hl::ComponentBase<UpgradeSystemManager, UpgradeSystemBaseManager> {
  public:
    void start() override;
    void InitObjects() override;

  private:
    void OnClickUpgrade1();
    void OnClickUpgrade2();
    void OnClickUpgrade3();
    void OnClickUpgrade4();
    void CloseButtons();
};

} // namespace hatchline
