#pragma once
// One board cell: sells an egg of its level when tapped, takes upgrades in the upgrade scene
// (for money or a rewarded ad), and shows its state every frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hl {
class Renderer;
class SpriteRenderer;
class Text;
} // namespace hl

namespace hatchline {

class BuyDino;
class Grabber;
class TutorialControl;
class UpgradeSystemManager;
class MoneyManager;
class PlatformPrices;
class UpgradeDinoSlots;
class GameDesignManager;

/// What a platform shows its state on, found under it once.
struct PlatformParts {
    PlatformParts() = default;
    // A copied platform finds its own.
    PlatformParts(const PlatformParts&) {}
    PlatformParts& operator=(const PlatformParts&) = delete;

    struct Tag {
        hl::Handle<hl::SceneObject> shown;
        hl::Handle<hl::Text> label;
        hl::Handle<hl::SpriteRenderer> icon;
    };
    Tag egg, upgrade;
    hl::Handle<hl::SceneObject> effect;
    hl::Handle<hl::Renderer> surface;
    bool found = false;
};

class Platformss : public hl::ComponentBase<Platformss> {
  public:
    bool isEmpty = true;
    hl::Handle<hl::SceneObject> definedButton;
    /// Tapped on the layer "Platform", "PlatformUpgrade" or "FreeEgg"; wired in the scene.
    hl::Event<> OnClick;
    hl::Event<> OnClick2;
    hl::Event<> OnClick3;
    uint32_t layerMask = 0;
    /// Price of the next upgrade.
    int currentPrice = 0;
    int currentEggPrice = 0;
    hl::Handle<BuyDino> dinoBuy;
    hl::Handle<Grabber> grab;
    hl::Handle<TutorialControl> tutorial;
    hl::Handle<UpgradeSystemManager> upgman;
    hl::Handle<MoneyManager> mny;
    /// Upgrade level, saved under "PlatformUpgrade" + platformID.
    int platformLevel = 0;
    /// 1 to 8, unique per platform.
    int platformID = 0;
    hl::Handle<PlatformPrices> pp;
    hl::Handle<UpgradeDinoSlots> upgSlot;
    hl::Handle<GameDesignManager> _gameDesignManager;
    bool _isSimulatorView = false;
    /// Moved by DragDelay; nothing sets it.
    hl::Handle<hl::SceneObject> g_temp;

    void start() override;
    void update() override;

    void InstEgg();
    void UpgradeSlot();
    void BuyFreeEgg();
    /// Places the egg owed by the wheel of fortune (platform 1 only).
    void BuyFreeEggFromCark();
    void PriceUpdate();
    /// A watched video's reward: one level up, never past the top.
    void Events_onRewardedVideoAdRewardedEvent();
    /// The highest level of the upgrade line (the dino templates less four).
    int topLevel() const;
    void DragDelay();

    void visitRefs(hl::RefVisitor& visit) override;

  private:
    void tap();
    void showState();
    /// Places a dino of this platform's level in its shell at the standing point.
    void placeEgg();
    /// The template of this platform's level exists.
    bool hasTemplate(const Grabber& board) const;
    /// Buying an egg moves the guide on at steps 0, 3 and 4.
    void eggTutorialStep(Grabber& board);
    void raiseLevel();
    void setLevelLabel();
    const PlatformParts& parts();

    PlatformParts parts_;
};

} // namespace hatchline
