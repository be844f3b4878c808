#pragma once
// Names of every saved key. A composed key is its prefix followed directly by the decimal digits
// of a number: no separator, no leading zeros ("PlatformUpgrade" and 12 give "PlatformUpgrade12").
#include <string>
#include <string_view>

namespace hatchline::keys {

// float; absent reads 0.
inline constexpr char Money[] = "Money";
// int; the player's level number, from 1 (some readers default to 1).
inline constexpr char Level[] = "Level";
inline constexpr char ZoneLevel[] = "ZoneLevel";
inline constexpr char First_IS[] = "First_IS";
// int; levels lost since the last level won.
inline constexpr char LevelTekrar[] = "LevelTekrar";
// int; level starts left on which the start-of-level boost decays (2, 1, 0).
inline constexpr char RewardBoost[] = "RewardBoost";
inline constexpr char RewardedEggFromWhell[] = "RewardedEggFromWhell";
inline constexpr char isBought[] = "isBought";
inline constexpr char metTut[] = "metTut";
inline constexpr char tutControl[] = "tutControl";
// int; 0 turns every ad off (the banner, the timed ads, the rewarded videos); absent reads 1.
inline constexpr char AdsEnabled[] = "AdsEnabled";

// int, 1 on and 0 off: the settings panel's switches.
inline constexpr char SoundEffects[] = "SoundEffects";   // absent reads 1
inline constexpr char MusicOn[] = "MusicOn";             // absent reads 1
inline constexpr char HapticsOn[] = "HapticsOn";         // absent reads 1
inline constexpr char ReducedMotion[] = "ReducedMotion"; // absent reads 0

// Prefixes of composed keys (int values).
inline constexpr char PlatformUpgrade[] = "PlatformUpgrade"; // + platform ID
inline constexpr char slotOpen[] = "slotOpen";               // + slot ID
inline constexpr char firstMerge[] = "firstMerge";           // + dino level
inline constexpr char isUnlocked[] = "isUnlocked";           // + dino level
inline constexpr char isOpen[] = "isOpen";                   // + card ID

// The four upgrade lines: level (int) and next price (float).
inline constexpr char Button1_Level[] = "Button1_Level";
inline constexpr char Button2_Level[] = "Button2_Level";
inline constexpr char Button3_Level[] = "Button3_Level";
inline constexpr char Button4_Level[] = "Button4_Level";
inline constexpr char Button1_Money[] = "Button1_Money";
inline constexpr char Button2_Money[] = "Button2_Money";
inline constexpr char Button3_Money[] = "Button3_Money";
inline constexpr char Button4_Money[] = "Button4_Money";
/// Indexed by line - 1.
inline constexpr const char* ButtonLevel[4] = {Button1_Level, Button2_Level, Button3_Level, Button4_Level};
inline constexpr const char* ButtonMoney[4] = {Button1_Money, Button2_Money, Button3_Money, Button4_Money};

/// `prefix` followed by the decimal digits of `number`.
std::string keyWithNumber(std::string_view prefix, int number);

inline std::string PlatformUpgradeKey(int platformID) {
    return keyWithNumber(PlatformUpgrade, platformID);
}
inline std::string slotOpenKey(int slotID) {
    return keyWithNumber(slotOpen, slotID);
}
inline std::string firstMergeKey(int dinoLevel) {
    return keyWithNumber(firstMerge, dinoLevel);
}
inline std::string isUnlockedKey(int dinoLevel) {
    return keyWithNumber(isUnlocked, dinoLevel);
}
inline std::string isOpenKey(int cardID) {
    return keyWithNumber(isOpen, cardID);
}

} // namespace hatchline::keys
