#pragma once
// The guided first level on "TutorialManager": shows the hint of each step of Grabber.tutCount.
#include "platform/core/Component.h"

namespace hatchline {

class Grabber;
class UpgradeDinoSlots;
class BuyDino;

class TutorialControl : public hl::ComponentBase<TutorialControl> {
  public:
    hl::Handle<Grabber> grab;
    hl::Handle<UpgradeDinoSlots> upg;
    hl::Handle<hl::SceneObject> cards;
    /// The speed step waits for the player's taps; the game is frozen meanwhile.
    bool onSpeedUpg = false;
    hl::Handle<BuyDino> _buyDino;
    /// The first steps of the guide are running.
    bool onFirsTut = false;
    bool onTut = false;

    /// Shows the hint of the current step. The hints come with the guide itself; until then
    /// the board only moves the step counter.
    void Tutorial() {}

    void visitRefs(hl::RefVisitor& visit) override { visit(grab, upg, cards, _buyDino); }
};

} // namespace hatchline
