#pragma once
// The buy button on "BuyDino" (a level-1 egg on the first empty platform) and the board's
// ordered list of platforms.
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class Grabber;
class TutorialControl;
class UpgradeSystemManager;

class BuyDino : public hl::ComponentBase<BuyDino> {
  public:
    /// Price of an egg bought with the button.
    float buyPrice = 0;
    /// The board's platforms in ascending platformID.
    std::vector<hl::Handle<hl::SceneObject>> _Platforms;
    hl::Handle<Grabber> grab;
    hl::Handle<TutorialControl> tutorial;
    hl::Handle<UpgradeSystemManager> upgman;

    /// Finds the partners, lists the board's platforms and writes the price on the label.
    void awake() override;
    /// The button and its label show whether the egg can be paid.
    void update() override;

    /// The button's action: buys a level-1 egg.
    void InstantiateDino();
    /// Rebuilds `_Platforms` in platformID order, one platform per ID from 1 to 8.
    void ReOrderPlatforms();
    /// The first object of `list` whose platformID is `id`, or none.
    static hl::Handle<hl::SceneObject> GetObj(const std::vector<hl::Handle<hl::SceneObject>>& list, int id);

    void visitRefs(hl::RefVisitor& visit) override { visit(_Platforms, grab, tutorial, upgman); }

  private:
    void placeEgg(hl::SceneObject& platform);
    void revealFirstCard();
};

/// Switches the tap colliders of every listed platform (the guide's gates).
void SetPlatformColliders(const BuyDino& buy, bool enabled);

} // namespace hatchline
