#pragma once
// The buy button on "BuyDino" and the board's ordered list of platforms.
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

    void visitRefs(hl::RefVisitor& visit) override { visit(_Platforms, grab, tutorial, upgman); }
};

/// Switches the tap colliders of every listed platform (the guide's gates).
void SetPlatformColliders(const BuyDino& buy, bool enabled);

} // namespace hatchline
