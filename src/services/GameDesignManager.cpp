#include "services/GameDesignManager.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "platform/core/World.h"

namespace hatchline {

void GameDesignManager::start() {
    // A boost bought on one level fades over the next two level starts: half, then a third of
    // the scene's percentage.
    int boost = SavedPrefs::getInt(keys::RewardBoost);
    if (boost == 2) {
        isStartingAdsWatched = true;
        EnemyPowerIncreasePercent_IfStartingAdsWatched *= 0.5f;
        SavedPrefs::setInt(keys::RewardBoost, 1);
    } else if (boost == 1) {
        isStartingAdsWatched = true;
        EnemyPowerIncreasePercent_IfStartingAdsWatched /= 3;
        SavedPrefs::setInt(keys::RewardBoost, 0);
    }
    world().time().targetFrameRate = 60;
}

} // namespace hatchline
