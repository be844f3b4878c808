#pragma once
// How the card collection moves on screen: the panel grows to full size when its animator's
// "Control" turns 1 and shrinks away at 2 (it stays active, so the cards start with the scene
// and their timers, which count only once the panel is closed, are not stopped by hiding it),
// and the row of cards slides with the carousel's scrollbar.
#include "platform/core/Component.h"

namespace hl {
class Scrollbar;
}

namespace hatchline {

class PanelByControl : public hl::ComponentBase<PanelByControl> {
  public:
    hl::Handle<hl::SceneObject> panel;

    void update() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(panel); }
};

class CarouselSlide : public hl::ComponentBase<CarouselSlide> {
  public:
    hl::Handle<hl::Scrollbar> bar;
    /// The row of cards; value 0 centres the first card, 1 the last.
    hl::Handle<hl::SceneObject> row;
    float spacing = 0;

    void update() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(bar, row); }
};

} // namespace hatchline
