#pragma once
// The button on "UpgradeSlots" that switches the board between fighting and upgrading. While
// upgrading the game stands still, the dinos are put away, every slot holder is shown and the
// platforms take upgrade taps.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class BuyDino;
class PlatformPrices;
class TutorialControl;
class Grabber;
class StageControl;
class Speeding;
class SeeCards;

class UpgradeDinoSlots : public hl::ComponentBase<UpgradeDinoSlots> {
  public:
    /// The upgrade mode is shown; other parts suspend their input meanwhile.
    bool onUpgScene = false;
    /// The next press closes the mode.
    bool closeScene = false;
    hl::Handle<BuyDino> buyDino;
    int slotUpgradePrice = 0;
    hl::Handle<hl::SceneObject> board;
    hl::Handle<PlatformPrices> pp;
    hl::Handle<TutorialControl> tut;
    hl::Handle<Grabber> grab;
    hl::Handle<StageControl> stg;
    hl::Handle<Speeding> speeding;
    hl::Handle<SeeCards> cards;
    /// The dinos and eggs hidden when the mode opened.
    std::vector<hl::Handle<hl::SceneObject>> currEggs;

    /// Toggles the mode.
    void UpgradeScene();

    void start() override;
    /// Holds the game time at 0 while upgrading, and gives it back when nobody else holds it.
    void update() override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(buyDino, board, pp, tut, grab, stg, speeding, cards, currEggs);
    }

  private:
    void open();
    void close();
    void setLabel(const char* text);
};

} // namespace hatchline
