#pragma once
// The level design numbers of content/levels.json: design settings, economy, dino stats and the
// level scenes. Each block is named after the component it fills and uses its field names.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hatchline {

class GameDesignManager;

/// Dino levels: one template per level, the last tagged "LV12".
inline constexpr int kDinoLevels = 12;
/// A platform rises to the dino count minus 4; upgrade prices cover the levels below that and
/// egg prices one more.
inline constexpr int kPlatformUpgradePrices = kDinoLevels - 4;
inline constexpr int kEggPrices = kDinoLevels - 3;
/// Board slots that open: platforms 3 to 8.
inline constexpr int kLockedSlots = 6;
/// Saved money is a float; whole numbers are exact only below this.
inline constexpr int kExactFloatLimit = 16'777'216;

struct DesignSettings {
    std::vector<int> prices;
    std::vector<int> eggPrices;
    std::vector<int> slotOpenPrices;
    float maximumEnemySpawnDelay = 10;
    float EnemyHealthMoneyGainMultiplier = 1;
    float EnemyPowerIncreasePercent_IfStartingAdsWatched = 50;
    int MinimumProfitForLevelSuccees = 0;
    int MaximumProfitForLevelSuccees = 0;
    int MinimumProfitForLevelFail = 0;
    int MaximumProfitForLevelFail = 0;
};

struct UpgradeLine {
    int beginMoney = 0;
    int increasingMoneyAmountPerLevel = 0;
};

struct UpgradeLines {
    int upgradeButtonCount = 2;
    std::array<UpgradeLine, 4> lines;
};

/// The collection's cards 1 to 8: a dino's price and the balance that opens the card.
struct CardPrices {
    std::vector<int> _Price;
    std::vector<int> openCardPrice;
};

/// The wheel's six sectors: the profit multiplier (-1 or 1: a free egg) and the weight.
struct WheelSectors {
    std::vector<int> X_Multiple;
    std::vector<int> Probabilities;
};

struct Rgb {
    float r = 1, g = 1, b = 1; // 0 to 1
};

struct DinoStats {
    int level = 0;
    int attack = 0;
    int health = 0;
    /// Model scale relative to level 1.
    float size = 1;
    Rgb color;
    /// Tag of the model child: equal levels equal tags, the last "LV12".
    std::string tag;
};

/// Enemy levels a boss can hatch: one template per level, named "EnemyLV1" to "EnemyLV7".
inline constexpr int kEnemyLevels = 7;

struct EnemyStats {
    int level = 0;
    int eHealth = 0;
    int eAttack = 0;
    float baseDamage = 0;
    /// Walking speed along the path; negative walks towards the base.
    float speed = -4;
    Rgb color;
};

struct BossStats {
    int bHealth = 0;
    int bAttack = 0;
    int enemyMaxLevel = 1;
    float enemySpawnTime = 3;
    int _Delayt = 2;
};

struct StageData {
    std::vector<BossStats> bosses;
};

/// A tower slot beside the path and its TowerControl numbers.
struct TowerSpot {
    bool isEjderha = false;
    /// The stage (from 1) whose stretch of path it stands by.
    int stage = 1;
    /// Path distance past that stage's launch point.
    float at = 20;
    /// -1 left of the path, 1 right (seen from the camera).
    int side = 1;
    /// Ordinary towers: 2 prices (levels 0 to 2) and 3 attack powers; dragon towers 1 and 1.
    std::vector<int> UPG_Prices;
    std::vector<int> UPG_AttackPowers;
    float Radius = 20;
    float TowerAtacckerShootDelay = 2;
};

struct LevelScene {
    std::string name;
    int howManyStages = 1;
    float baseHealth = 100;
    /// One entry per stage.
    std::vector<StageData> stages;
    std::vector<TowerSpot> towers;
    /// The enemies whose numbers differ in this scene, in full (the rest are the file's).
    std::vector<EnemyStats> enemies;
    /// The start screen's line for this level ("\n" between two lines); empty: the usual one.
    std::string hint;
};

/// The meteor button's numbers (`Meteor`).
struct MeteorSettings {
    float coolDown = 10;
    float radius = 5;
    float meteorPrice = 200;
};

/// The bonus run between fight levels: the runner collects eggs into a stack, obstacles
/// knock them off, and the door it runs through at the end multiplies the take.
struct BonusRun {
    /// Every `every`-th scene of the build list is the run (0: none).
    int every = 0;
    /// Track length in units, from the start line to the doors.
    float length = 160;
    /// Forward speed, units per second, and sideways speed per pixel of drag.
    float runSpeed = 10;
    float swerveSpeed = 0.6f;
    /// Loose eggs along the track, and the obstacles (every other one knocks the stack off,
    /// the rest take one egg).
    int eggs = 40;
    int obstacles = 6;
    /// Money per egg collected (the value of one money pickup in the run).
    float eggValue = 4;
    /// Coins lying on the track, which the runner carries on its back (15 at most) to the
    /// coin bank before the doors; the bank fills at `bankNeeds` coins.
    int coins = 20;
    int bankNeeds = 10;
    /// The multipliers of the doors at the end, left to right (2 to 12 each).
    std::vector<int> doors{2, 5, 3};
};

struct LevelData {
    DesignSettings design;
    int firstLevelMoney = 0;
    float buyPrice = 0;
    UpgradeLines upgrades;
    CardPrices cards;
    WheelSectors wheel;
    MeteorSettings meteor;
    std::vector<DinoStats> dinos;
    std::vector<EnemyStats> enemies;
    std::vector<LevelScene> levels;
    BonusRun bonus;
};

/// A loaded file, or one line saying what is wrong: "levels.json: dinos[3].attack: expected a
/// positive integer".
struct LevelDataResult {
    std::optional<LevelData> data;
    std::string error;
    explicit operator bool() const { return data.has_value(); }
};

/// Parses and checks `text`; `fileName` starts the error line.
LevelDataResult parseLevelData(std::string_view text, std::string_view fileName = "levels.json");
LevelDataResult loadLevelData(const std::filesystem::path& path);
/// The shipped data folder: $HATCHLINE_CONTENT_DIR, else the source tree's content/.
std::filesystem::path contentDir();

/// Puts the file's design settings on the scene's component.
void applyDesignSettings(const LevelData& data, GameDesignManager& settings);

} // namespace hatchline
