/*
 * Offers placement names and saved keys as compile-time constants of one class that needs no
 * instance. The placement names are literals written here, while the saved keys are aliases of the
 * constants in Keys.h, so their text is spelled in one place only.
 */
#pragma once
// String constants shared by the ad wrapper and the economy: placement names and saved keys.
#include "core/Keys.h"

namespace hatchline {

class Key {
  public:
    static constexpr const char* bannerIos = "Banner_iOS";
    static constexpr const char* bannerAndroid = "Banner_Android";
    static constexpr const char* intsIos = "Interstitial_iOS";
    static constexpr const char* intsAndroid = "Interstitial_Android";
    static constexpr const char* rewardedIos = "Rewarded_iOS";
    static constexpr const char* rewardedAndroid = "Rewarded_Android";
    // Being aliases, these name the same saved entries as the keys:: constants: a value stored
    // under one is found under the other.
    static constexpr const char* Level = keys::Level;
    static constexpr const char* Money = keys::Money;
    // Button1_Level to Button4_Level match keys::ButtonLevel[0] to [3], and the money keys match
    // keys::ButtonMoney likewise.
    static constexpr const char* Button1_Level = keys::Button1_Level;
    static constexpr const char* Button2_Level = keys::Button2_Level;
    static constexpr const char* Button3_Level = keys::Button3_Level;
    static constexpr const char* Button4_Level = keys::Button4_Level;
    static constexpr const char* Button1_Money = keys::Button1_Money;
    static constexpr const char* Button2_Money = keys::Button2_Money;
    static constexpr const char* Button3_Money = keys::Button3_Money;
    static constexpr const char* Button4_Money = keys::Button4_Money;

    // The Android entries, whatever the running platform.
    static constexpr const char* GetBannerPlacementId() { return bannerAndroid; }
    static constexpr const char* GetIntsPlacementId() { return intsAndroid; }
    static constexpr const char* GetRewardedPlacementId() { return rewardedAndroid; }
};

} // namespace hatchline
