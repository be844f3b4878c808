#pragma once
// The guided first level on "TutorialManager": shows the hint of each step of Grabber.tutCount,
// runs the timed speed and upgrade steps and the meteor hint.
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

    /// Finds the partners and loads the saved progress of the guide and the meteor hint.
    void awake() override;
    /// Holds the game still while the speed step waits.
    void update() override;

    /// Shows the hint of the current step.
    void Tutorial();
    /// Schedules the upgrade step; called when the speed step ends.
    void Helper();
    /// Shows the meteor hint of Grabber.metTutcnt.
    void MeteorTutorial();

    hl::Routine SpeedTut();
    hl::Routine UpgradeTut();

    void visitRefs(hl::RefVisitor& visit) override { visit(grab, upg, cards, _buyDino); }

  private:
    void showChild(int index, bool shown);
    void showNamed(const char* name, bool shown);
    void putPlatformOn(std::size_t index, const char* layer);
};

} // namespace hatchline
