#pragma once
// The idle money carrier: picks up the money items it touches, stacks them on its back up to a
// limit, and hands them one by one to a collector it stands at. The balance is not touched.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class IdleMoneyManager : public hl::ComponentBase<IdleMoneyManager> {
  public:
    /// The base of the stack: the child "MoneyStackPoint".
    hl::Handle<hl::SceneObject> moneyStackpoint;
    /// The stacked items, bottom first.
    std::vector<hl::Handle<hl::SceneObject>> stackingMoneyList;
    int maxMoneyCount = 15;
    /// Game time of the last hand-over.
    float lastCollectTime = 0;

    void start() override;
    void onTriggerEnter(hl::Collider& other) override;
    void onTriggerStay(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override { visit(moneyStackpoint, stackingMoneyList); }

  private:
    void SetMoneyPosition(hl::Collider& other);
};

} // namespace hatchline
