/*
 * Combines two switches, either of which turns ads off: the saved setting, which counts as on when
 * nothing is stored, and the run's services, which are skipped if the world has none.
 */
#include "services/AdsSetting.h"

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace hatchline {

bool adsEnabled(hl::World& world) {
    if (SavedPrefs::getInt(keys::AdsEnabled, 1) == 0) return false;
    const hl::Services* services = world.staticsIfAny<hl::Services>();
    return !(services && services->adsSwitchedOff());
}

void setAdsEnabled(bool enabled) {
    SavedPrefs::setInt(keys::AdsEnabled, enabled ? 1 : 0);
}

} // namespace hatchline
