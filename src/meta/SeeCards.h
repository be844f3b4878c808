#pragma once
// The card collection panel on "CardsPanel": shown over a paused game.
#include "platform/core/Component.h"

namespace hatchline {

class StageControl;

class SeeCards : public hl::ComponentBase<SeeCards> {
  public:
    /// The panel is shown.
    bool isOpen = false;
    hl::Handle<StageControl> stage;

    void visitRefs(hl::RefVisitor& visit) override { visit(stage); }
};

} // namespace hatchline
