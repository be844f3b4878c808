#include "board/CreationRule.h"

#include <climits>
#include <cmath>

#include "board/CharacterManager.h"
#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "platform/math/Numbers.h"
#include "services/GameDesignManager.h"

namespace hatchline {
namespace {

// The largest float below 2^31: products up to it convert to int safely.
constexpr float kIntLimit = 2147483520.f;

int raised(int value, float factor) {
    float product = static_cast<float>(value) * factor;
    // A long losing streak compounds past the int range; hold at the top rather than wrap.
    if (!(std::fabs(product) < kIntLimit)) return product > 0 ? INT_MAX : value;
    long long sum = static_cast<long long>(value) + hl::roundToInt(product);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

} // namespace

void ApplyCreationRule(CharacterManager& dino, int levelTekrar, bool boostOn, float boostPercent) {
    for (int i = 0; i < levelTekrar; ++i) {
        int attack = raised(dino._Attack, 0.4f);
        int health = raised(dino._Health, 0.4f);
        // Once a pass changes nothing (tiny or capped values) no later pass will.
        if (attack == dino._Attack && health == dino._Health) break;
        dino._Attack = attack;
        dino._Health = health;
    }
    if (boostOn) {
        float p = boostPercent / 100;
        dino._Attack = raised(dino._Attack, p);
        dino._Health = raised(dino._Health, p);
    }
}

void ApplyCreationRule(CharacterManager& dino, const hl::Handle<GameDesignManager>& design) {
    int levelTekrar = SavedPrefs::getInt(keys::LevelTekrar, 0);
    const GameDesignManager* settings = design.get();
    ApplyCreationRule(dino, levelTekrar, settings && settings->isStartingAdsWatched,
                      settings ? settings->EnemyPowerIncreasePercent_IfStartingAdsWatched : 0.f);
}

} // namespace hatchline
