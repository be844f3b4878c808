#pragma once
// The speed object "SpeedUpp": three quick taps run the game four times faster for a while.
#include "core/RigPin.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace hatchline {

class UpgradeDinoSlots;
class StageControl;
class TutorialControl;
class SeeCards;
class Grabber;

class Speeding : public hl::ComponentBase<Speeding> {
  public:
    /// The boost is on.
    bool isSpeeding = false;
    hl::Handle<UpgradeDinoSlots> upgSlot;
    hl::Handle<StageControl> stg;
    hl::Handle<TutorialControl> tut;
    hl::Handle<SeeCards> cards;
    hl::Handle<Grabber> grab;
    hl::Handle<hl::SceneObject> cardbut;
    hl::Handle<hl::SceneObject> speedImage;
    hl::Handle<hl::SceneObject> _Board;
    /// Euler angles and world height at the start; the object is pinned to them.
    hl::Vec3 rot;
    float posy = 0;
    /// Recent taps still inside their window.
    int tapCount = 0;

    void start() override;
    /// Sets the game time scale for the boost and pins the object.
    void update() override;
    /// The tap on the object's collider.
    void onMouseDown() override;

    /// Switches the boost on, or renews it.
    void SpeedUp();
    hl::Routine TapCountControl();
    hl::Routine SpeedDown();

    void visitRefs(hl::RefVisitor& visit) override {
        visit(upgSlot, stg, tut, cards, grab, cardbut, speedImage, _Board);
    }

  private:
    bool blocked() const;
    void showBoostLooks(bool shown);

    SeenTurn seenTurn_;
};

/// Records whether the scene's hold control asks for speed; nothing reads it.
class SpeedUp : public hl::ComponentBase<SpeedUp> {
  public:
    bool isHold = false;
    hl::Handle<UpgradeDinoSlots> upgSlot;

    void start() override;
    void SpeedingUp(bool isFast) { isHold = isFast; }

    void visitRefs(hl::RefVisitor& visit) override { visit(upgSlot); }
};

} // namespace hatchline
