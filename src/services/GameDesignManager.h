#pragma once
// The design settings of a level scene, on the object "GameDesignManager".
#include <vector>

#include "platform/core/Component.h"

namespace hatchline {

class RewardedADSButton;

class GameDesignManager : public hl::ComponentBase<GameDesignManager> {
  public:
    /// True reads the first touch, false the mouse.
    bool isSimulatorView = true;
    /// Entry L: the price of raising a platform from level L to L + 1.
    std::vector<int> prices;
    /// Entry L: the price of an egg on a platform of level L.
    std::vector<int> eggPrices;
    /// Entry N - 1: the price of opening board slot N.
    std::vector<int> slotOpenPrices;
    float maximumEnemySpawnDelay = 10;
    float EnemyHealthMoneyGainMultiplier = 1;
    /// The start-of-level boost is in force for dinos created from now on.
    bool isStartingAdsWatched = false;
    float EnemyPowerIncreasePercent_IfStartingAdsWatched = 50;
    int MinimumProfitForLevelSuccees = 0;
    int MaximumProfitForLevelSuccees = 0; // exclusive
    int MinimumProfitForLevelFail = 0;
    int MaximumProfitForLevelFail = 0; // exclusive
    int Result_XMultiple = 1;
    hl::Handle<RewardedADSButton> CurrentRab;
    bool _lock = false;
    bool isAdsSucces = false;

    /// Start-of-level boost decay and the frame-rate target.
    void start() override;

    // The rewarded offers. They reach the towers, money, interface and slots, so they are
    // defined with the offers in GameDesignManagerOffers.cpp.
    /// Marks `rab`'s offer pending and grants it from the next dispatch of delayed calls.
    void RewardesAdsButtonClick(RewardedADSButton* rab);
    /// Grants the offer that CurrentRab holds.
    void RewardesAdsWatched();
    /// Puts back the interface of an offer that was not granted.
    void CloseRvAds();
    void visitRefs(hl::RefVisitor& visit) override { visit(CurrentRab); }
};

} // namespace hatchline
