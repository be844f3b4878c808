#pragma once
// The card carousel on the cards' content object (every direct child is a card): it eases to
// the card nearest to where the scrollbar was let go, and switches the cards' buy buttons.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class SwipeMenu : public hl::ComponentBase<SwipeMenu> {
  public:
    /// Carries the scrollbar whose value (0 to 1) scrolls the carousel.
    hl::Handle<hl::SceneObject> scrollBar;
    /// The value last seen while the pointer was held.
    float scrollPos = 0;
    /// Each card's snap value, rebuilt when the number of cards changes.
    std::vector<float> pos;

    void update() override;
    /// Disables every card, and re-enables the affordable open ones 2 s of game time later.
    void Stop();
    /// Makes exactly the affordable open cards clickable.
    void CardControl();
    hl::Routine Activate();

    void visitRefs(hl::RefVisitor& visit) override { visit(scrollBar); }

  private:
    void enableAffordable(bool affordable);
};

} // namespace hatchline
