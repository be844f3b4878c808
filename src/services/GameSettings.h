#pragma once
// The player's switches of the settings panel, saved under keys of their own and applied to the
// audio groups, the haptics manager and the view's motion.
namespace hatchline {

class GameSettings {
  public:
    static bool SoundEffects();
    static void SetSoundEffects(bool on);
    static bool Music();
    static void SetMusic(bool on);
    static bool Haptics();
    static void SetHaptics(bool on);
    /// No view shake and no flashes.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    /// Ads of the simulated network (the ads' own setting, AdsSetting.h).
    static bool Ads();
    static void SetAds(bool on);

    /// Applies the saved switches (at start, and after the save changed under the game).
    static void Apply();
};

} // namespace hatchline
