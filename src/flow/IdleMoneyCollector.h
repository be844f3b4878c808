#pragma once
// A collector of idle money items: takes items from the carrier standing in its trigger volume
// until it has the amount it needs, and shows its progress as a bar and "3$ / 10$".
#include "platform/core/Component.h"

namespace hl {
class Image;
class Text;
} // namespace hl

namespace hatchline {

class IdleMoneyCollector : public hl::ComponentBase<IdleMoneyCollector> {
  public:
    /// The number of items the collector takes.
    int needMoneyCount = 0;
    int currentMoneyCount = 0;
    /// "Canvas/Image" and "Canvas/TextMP".
    hl::Handle<hl::Image> fillImage;
    hl::Handle<hl::Text> textMP;

    void awake() override;
    /// Takes one item off the carrier's stack, unless the collector is full.
    void SetMoneyToCollector(hl::SceneObject& money);

    void visitRefs(hl::RefVisitor& visit) override { visit(fillImage, textMP); }
};

} // namespace hatchline
