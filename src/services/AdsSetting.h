#pragma once
// Whether the game shows ads: on unless the player's setting ("AdsEnabled" = 0) or the run's
// --no-ads says otherwise. Read at every show, so a change takes effect at once.
namespace hl {
class World;
}

namespace hatchline {

bool adsEnabled(hl::World& world);
/// The player's setting (the settings panel writes it).
void setAdsEnabled(bool enabled);

} // namespace hatchline
