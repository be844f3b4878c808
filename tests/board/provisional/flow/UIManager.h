#pragma once
// Stand-in until the real interface manager is merged: counts the success and failure
// reports.
#include "platform/core/Component.h"

namespace hatchline {

class UIManager : public hl::ComponentBase<UIManager> {
  public:
    int successes = 0;
    int failures = 0;
    void SuccesGame() { ++successes; }
    void FailGame() { ++failures; }
};

} // namespace hatchline
