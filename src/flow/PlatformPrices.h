#pragma once
// The board's price lists and layout, on the object tagged "Board": keeps the board lowered
// until the level starts, lays the open platforms out, and spreads every holder out while the
// upgrade scene is shown.
#include <vector>

#include "core/RigPin.h"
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
    /// Local positions of the slot holders at start-up.
    std::vector<hl::Vec3> basePos;
    hl::Handle<UpgradeDinoSlots> upgs;
    hl::Handle<BuyDino> buyDin;
    /// The holders are spread out for the current showing of the upgrade scene.
    bool isPosTrue = false;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// Holder positions when 2 to 7 platforms are open.
    std::vector<hl::Vec3> twoSlots;
    std::vector<hl::Vec3> threeSlots;
    std::vector<hl::Vec3> fourSlots;
    std::vector<hl::Vec3> fiveSlots;
    std::vector<hl::Vec3> sixSlots;
    std::vector<hl::Vec3> sevenSlots;
    /// The board's world Euler angles at start-up.
    hl::Vec3 rot;
    /// The board's world height at start-up.
    float posy = 0;
    /// The board's local position at start-up.
    hl::Vec3 firstPosOfBoard;
    hl::Handle<Grabber> grb;

    /// Re-sorts the platform list and lays the open platforms out.
    void PlatformPosition();
    /// Puts the board back at its start-up local position.
    void PlatformsUP();
    /// Every slot holder back to its start-up position.
    void GoBasePos();
    /// Toggles the upgrade scene.
    void CloseUpgPanel();

    /// Copies the price lists, records where the board stands and lowers it out of sight,
    /// before anything of the level is drawn.
    void awake() override;
    /// The first call lays the board out (after every slot has applied its saved state on its
    /// own first frame); later calls pin the board and spread it for the upgrade scene.
    void update() override;

    void visitRefs(hl::RefVisitor& visit) override { visit(upgs, buyDin, _gameDesignManager, grb); }

  private:
    void firstFrame();
    void OpenSlotControl();
    /// Slot holders: every child but the last.
    int holderCount() const;
    const std::vector<hl::Vec3>& layoutFor(size_t open) const;

    bool begun_ = false;
    SeenTurn seenTurn_;
};

} // namespace hatchline
