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

    void start() override;
    /// Holds the game still while the panel is shown.
    void update() override;
    /// The click of "CardButton".
    void PanelOpen();
    /// The panel's close control.
    void PanelClose();

    void visitRefs(hl::RefVisitor& visit) override { visit(stage); }
};

} // namespace hatchline
