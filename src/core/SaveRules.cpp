/*
 * Lists the store type and limits for the saved keys, one rule per key or key prefix. Small
 * helpers cover the common shapes, and the upgrade lines are added in a loop.
 */
#include "core/SaveRules.h"

#include "core/Keys.h"

namespace hatchline {

std::vector<hl::KeyRule> saveRules() {
    using hl::StoreType;
    // A whole number from 0 with no upper limit given; `prefix` makes the rule cover composed keys
    // such as "PlatformUpgrade12".
    auto count = [](const char* key, bool prefix = false) {
        return hl::KeyRule{key, prefix, StoreType::Int, false, 0};
    };
    auto flag = [](const char* key, bool prefix = false) {
        return hl::KeyRule{key, prefix, StoreType::Int, false, 0, 1};
    };
    auto amount = [](const char* key) { return hl::KeyRule{key, false, StoreType::Float, true, 0}; };

    // RewardBoost is written out because its range, 0 to 2, fits neither count nor flag.
    std::vector<hl::KeyRule> rules = {
        amount(keys::Money),
        count(keys::Level),
        count(keys::ZoneLevel),
        flag(keys::First_IS),
        count(keys::LevelTekrar),
        {keys::RewardBoost, false, StoreType::Int, false, 0, 2},
        flag(keys::RewardedEggFromWhell),
        flag(keys::isBought),
        count(keys::metTut),
        count(keys::tutControl),
        count(keys::PlatformUpgrade, true),
        flag(keys::slotOpen, true),
        flag(keys::firstMerge, true),
        flag(keys::isUnlocked, true),
        flag(keys::isOpen, true),
        flag(keys::SoundEffects),
        flag(keys::MusicOn),
        flag(keys::HapticsOn),
        flag(keys::ReducedMotion),
    };
    // Index 0 is the first line, so this pass adds the rules for Button1_Level and Button1_Money.
    for (int line = 0; line < 4; ++line) {
        rules.push_back(count(keys::ButtonLevel[line]));
        rules.push_back(amount(keys::ButtonMoney[line]));
    }
    return rules;
}

} // namespace hatchline
