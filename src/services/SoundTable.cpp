#include "services/SoundTable.h"

namespace hatchline {
namespace {

using hl::AudioGroup;
using hl::PlayOptions;

// Options: group, volume, loop, minimum interval (real s), voices of the sound at once, priority.
// Battle sounds repeat many times a second in a big fight: they are quiet, rate limited and
// low in priority, so a win or a stage change always finds a voice.
constexpr PlayOptions effect(float volume, float minInterval = 0.03f, int instances = 3, int priority = 1) {
    return {AudioGroup::Effects, volume, false, minInterval, instances, priority};
}

constexpr SoundCue kTable[] = {
    {GameSound::EggBought, "egg_bought", effect(0.8f)},
    {GameSound::PickUp, "pick_up", effect(0.6f)},
    {GameSound::DropBack, "drop_back", effect(0.6f)},
    {GameSound::Merge, "merge", effect(0.85f, 0.05f, 2, 2)},
    {GameSound::Launch, "launch", effect(0.7f)},
    {GameSound::Hatch, "hatch", effect(0.8f, 0.05f, 2)},
    {GameSound::EnemyHatch, "enemy_hatch", effect(0.5f, 0.1f, 2, 0)},
    {GameSound::Upgrade, "upgrade", effect(0.8f, 0.1f, 1, 2)},
    {GameSound::DinoHit, "dino_hit", effect(0.45f, 0.06f, 3, 0)},
    {GameSound::EnemyHit, "enemy_hit", effect(0.4f, 0.06f, 3, 0)},
    {GameSound::TowerShot, "tower_shot", effect(0.35f, 0.08f, 2, 0)},
    {GameSound::SpearHit, "spear_hit", effect(0.45f, 0.06f, 3, 0)},
    {GameSound::FireballHit, "fireball_hit", effect(0.5f, 0.08f, 2, 0)},
    {GameSound::UnitFalls, "unit_falls", effect(0.55f, 0.08f, 3, 0)},
    {GameSound::BossFalls, "boss_falls", effect(0.9f, 0.3f, 1, 3)},
    {GameSound::StageChange, "stage_change", effect(0.8f, 0.5f, 1, 3)},
    {GameSound::BaseHit, "base_hit", effect(0.7f, 0.15f, 2, 2)},
    {GameSound::BaseFalling, "base_falling", effect(0.9f, 1.f, 1, 3)},
    {GameSound::MeteorWhoosh, "meteor_whoosh", effect(0.8f, 0.2f, 1, 2)},
    {GameSound::MeteorBlast, "meteor_blast", effect(1.f, 0.2f, 1, 3)},
    // Hundreds of pickups land at the end of a level: a soft tick at most every 0.09 s.
    {GameSound::MoneyLanding, "money_landing", effect(0.35f, 0.09f, 2, 0)},
    {GameSound::ButtonPress, "button", effect(0.5f, 0.03f, 2, 2)},
    {GameSound::RefusedPress, "refused", effect(0.55f, 0.15f, 1, 2)},
    {GameSound::SpeedBoost, "speed_boost", effect(0.7f, 0.3f, 1, 2)},
    {GameSound::WheelSpin, "wheel_spin", effect(0.7f, 0.5f, 1, 2)},
    {GameSound::WheelStop, "wheel_stop", effect(0.85f, 0.3f, 1, 3)},
    {GameSound::CardOpened, "card_opened", effect(0.8f, 0.2f, 1, 2)},
    {GameSound::LevelWon, "level_won", effect(1.f, 1.f, 1, 4)},
    {GameSound::LevelFailed, "level_failed", effect(0.9f, 1.f, 1, 4)},
    {GameSound::LevelMusic, "level_music", {AudioGroup::Music, 0.5f, true, 0, 1, 5}},
};
constexpr bool inEventOrder() {
    for (int i = 0; i < kGameSoundCount; ++i)
        if (static_cast<int>(kTable[i].event) != i) return false;
    return true;
}
static_assert(std::size(kTable) == kGameSoundCount && inEventOrder(), "one cue for every event, in order");

} // namespace

std::span<const SoundCue> soundTable() {
    return kTable;
}

const SoundCue& soundCue(GameSound event) {
    return kTable[static_cast<int>(event)];
}

} // namespace hatchline
