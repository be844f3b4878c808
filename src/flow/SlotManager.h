#pragma once
// One locked board slot, on its buy sign "Buy": taps on the sign, the sign's look (can the
// balance pay, or a rewarded video), and the opening of the slot for money or for a video.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hatchline {

class Grabber;
class UpgradeSystemManager;
class BuyDino;
class TutorialControl;
class UpgradeDinoSlots;
class GameDesignManager;

class SlotManager : public hl::ComponentBase<SlotManager> {
  public:
    hl::Handle<hl::SceneObject> definedButton;
    /// Raised when the sign is tapped; wired to OpenSlot in the scene.
    hl::Event<> OnClick;
    /// The slot's number, from 1.
    int slotID = 0;
    /// The price of opening, from the design settings.
    float slotPrice = 0;
    hl::Handle<Grabber> grab;
    hl::Handle<UpgradeSystemManager> upgsys;
    hl::Handle<BuyDino> dinobuy;
    hl::Handle<TutorialControl> tut;
    hl::Handle<UpgradeDinoSlots> upg;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// True reads the first touch, false the mouse.
    bool _isSimulatorView = false;

    /// The tap handler: opens the slot if the player may.
    void OpenSlot();
    /// Applies the saved state of the slot.
    void SlotKontrol();
    /// The opening itself, without any check or payment.
    hl::Routine PlatformOpen();
    /// Starts PlatformOpen on the board, which stays shown while the slot's holder may be hidden.
    void RunPlatformOpen();

    void awake() override;
    void start() override { SlotKontrol(); }
    void update() override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(definedButton, grab, upgsys, dinobuy, tut, upg, _gameDesignManager);
        OnClick.visitRefs(visit);
    }

  private:
    /// A watched video's reward: the slot opens.
    void Events_onRewardedVideoAdRewardedEvent();
    bool tapped() const;
    void showLook();
    bool isOpen() const;
    hl::SceneObject* holder() const { return object().parent(); }
    hl::SceneObject* platform() const;
    void showSignChildren(bool shown);
    void playRise();
};

} // namespace hatchline
