#pragma once
// Every game event that makes a sound; SoundTable.cpp says which sound and how.
namespace hatchline {

enum class GameSound {
    EggBought,
    PickUp,
    DropBack,
    Merge,
    Launch,
    Hatch,
    EnemyHatch,
    Upgrade,
    DinoHit,
    EnemyHit,
    TowerShot,
    SpearHit,
    FireballHit,
    UnitFalls,
    BossFalls,
    StageChange,
    BaseHit,
    BaseFalling,
    MeteorWhoosh,
    MeteorBlast,
    MoneyLanding,
    ButtonPress,
    RefusedPress,
    SpeedBoost,
    WheelSpin,
    WheelStop,
    CardOpened,
    LevelWon,
    LevelFailed,
    LevelMusic,
};
inline constexpr int kGameSoundCount = static_cast<int>(GameSound::LevelMusic) + 1;

} // namespace hatchline
