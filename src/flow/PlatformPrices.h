#pragma once
// The board's price lists and layout, on the object tagged "Board": keeps the board lowered
// until the level starts, lays the open platforms out, and spreads every holder out while the
// upgrade scene is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace hatchline {

class UpgradeDinoSlots;
class BuyDino;
class GameDesignManager;
class Grabber;

class PlatformPrices : public hl::ComponentBase<PlatformPrices> {
  public:
    /// Platform upgrade prices by level, copied from the design settings.
    std::vector<int> prices;
    /// Egg prices by platform level, copied from the design settings.
    std::vector<int> eggPrices;
    std::vector<hl::Vec3> basePos;
    hl::Handle<UpgradeDinoSlots> upgs;
    hl::Handle<BuyDino> buyDin;
    /// The holders are spread out for the current showing of the upgrade scene.
    bool isPosTrue = false;
    hl::Handle<GameDesignManager> _gameDesignManager;
    std::vector<hl::Vec3> twoSlots;
    std::vector<hl::Vec3> threeSlots;
    std::vector<hl::Vec3> fourSlots;
    std::vector<hl::Vec3> fiveSlots;
    std::vector<hl::Vec3> sixSlots;
    std::vector<hl::Vec3> sevenSlots;
    hl::Vec3 rot;
    float posy = 0;
    hl::Vec3 firstPosOfBoard;
    hl::Handle<Grabber> grb;

    void PlatformPosition();
    /// Puts the board back at its start-up local position.
    void PlatformsUP();
    void GoBasePos();
    void CloseUpgPanel();

    /// Records where the board stands, for PlatformsUP.
    void awake() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(upgs, buyDin, _gameDesignManager, grb); }

  private:
    void OpenSlotControl();
};

} // namespace hatchline
