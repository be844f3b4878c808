/*
 * Turns the text of one JSON document into a LevelData, or into a single line of error that names
 * the first bad value. loadLevelData reads the file and hands its text to parseLevelData, which
 * parses it and lets readLevelData walk the sections. Each section gets an ObjectReader, is
 * checked while it is copied into plain structs, and ends with `finish`, so an unknown key is an
 * error too. A bad value leaves the readers as an exception and becomes text in parseLevelData.
 * Some sections lean on earlier ones: the starting money on the egg prices, the levels on the
 * shared enemies. applyDesignSettings later copies the design part into the running game's
 * settings.
 */
#include "content/data/LevelData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/data/JsonFields.h"
#include "content/scene/BoardLayout.h"
#include "services/GameDesignManager.h"

namespace hatchline {
namespace {

using nlohmann::json;
using namespace json_fields;

const std::string kPositive = "expected a positive integer";
// Each level is a scene in the build list, each tower a set of objects with its own routine.
constexpr size_t kMostLevels = 1000;
constexpr int kTowersPerStage = 8;
const std::string kPositiveNumber = "expected a positive number";
// Prices and money end up in the saved float balance, exact only below 2^24.
constexpr long long kMoneyMax = kExactFloatLimit - 1;
// The limit is written out as digits here and in other messages below, so a change of kMoneyMax
// has to be carried into those texts by hand.
const std::string kMoney = "expected a positive integer below 16777216";

int money(ObjectReader& object, std::string_view key) {
    return object.integer(key, 1, kMoneyMax, kMoney);
}

/// `list` when it is an array of exactly `count` entries; otherwise fails at `path`.
const json& exactList(const json& list, const std::string& path, size_t count,
                      const std::string& expectation) {
    // The count found is added only for an array, as in "expected a list of 12 dinos (levels 1 to
    // 12), found 11"; for another type there is no count to tell.
    if (!list.is_array() || list.size() != count)
        fail(path, expectation + (list.is_array() ? ", found " + std::to_string(list.size()) : ""));
    return list;
}

// `what` completes the message for the whole list and `item` is the message for one entry. A
// CardManager with seven prices fails at "CardManager._Price", while a zero as its third price
// fails at "CardManager._Price[2]".
std::vector<int> intList(ObjectReader& o, std::string_view key, size_t count, const std::string& what,
                         const std::string& item) {
    const std::string expectation = "expected a list of " + std::to_string(count) + " " + what;
    const std::string path = o.pathOf(key);
    // The reference points into the document, since exactList hands back the list it was given;
    // nothing is copied until the entries are read.
    const json& list = exactList(o.field(key, expectation), path, count, expectation);
    std::vector<int> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(readInt(list[i], indexPath(path, i), 1, kMoneyMax, item));
    return values;
}

std::vector<int> priceList(ObjectReader& object, std::string_view key, size_t count,
                           const std::string& what) {
    return intList(object, key, count, "prices (" + what + ")", kMoney);
}

/// An exclusive upper bound that must leave the range non-empty.
int upperBound(ObjectReader& object, std::string_view key, std::string_view minKey, int min) {
    // The lowest value accepted is one above the minimum: after a minimum of 500, 501 passes and
    // 500 fails. If the minimum is kMoneyMax itself, no maximum fits, and the error is reported on
    // the maximum's field.
    return object.integer(key, static_cast<long long>(min) + 1, kMoneyMax,
                          "expected an integer above " + std::string(minKey) + " (" + std::to_string(min) +
                              ") and below 16777216");
}

DesignSettings readDesign(ObjectReader& root) {
    ObjectReader o(root.field("GameDesignManager", "expected an object"), root.pathOf("GameDesignManager"));
    DesignSettings d;
    d.prices = priceList(o, "prices", kPlatformUpgradePrices, "platform levels 0 to 7");
    d.eggPrices = priceList(o, "eggPrices", kEggPrices, "platform levels 0 to 8");
    d.slotOpenPrices = priceList(o, "slotOpenPrices", kLockedSlots, "slots 1 to 6");
    d.maximumEnemySpawnDelay =
        o.number("maximumEnemySpawnDelay", 0.001, 3600, "expected a positive number of seconds");
    d.EnemyHealthMoneyGainMultiplier =
        o.number("EnemyHealthMoneyGainMultiplier", 0.001, 1000, kPositiveNumber);
    d.EnemyPowerIncreasePercent_IfStartingAdsWatched = o.number(
        "EnemyPowerIncreasePercent_IfStartingAdsWatched", 0, 1000, "expected a percentage from 0 to 1000");
    const std::string bound = "expected an integer from 0 to 16777215";
    // Each minimum is read before its maximum, because the value just read is both the bound and
    // part of the message for the second field.
    d.MinimumProfitForLevelSuccees = o.integer("MinimumProfitForLevelSuccees", 0, kMoneyMax, bound);
    d.MaximumProfitForLevelSuccees = upperBound(
        o, "MaximumProfitForLevelSuccees", "MinimumProfitForLevelSuccees", d.MinimumProfitForLevelSuccees);
    d.MinimumProfitForLevelFail = o.integer("MinimumProfitForLevelFail", 0, kMoneyMax, bound);
    d.MaximumProfitForLevelFail =
        upperBound(o, "MaximumProfitForLevelFail", "MinimumProfitForLevelFail", d.MinimumProfitForLevelFail);
    o.finish();
    return d;
}

UpgradeLines readUpgrades(ObjectReader& root) {
    ObjectReader o(root.field("UpgradeSystemBaseManager", "expected an object"),
                   root.pathOf("UpgradeSystemBaseManager"));
    UpgradeLines u;
    // This count does not set the length of `lines`: the list must hold four entries even when the
    // count is 1.
    u.upgradeButtonCount = o.integer("upgradeButtonCount", 1, 4, "expected an integer from 1 to 4");
    const std::string expectation = "expected a list of 4 upgrade lines";
    const json& lines = o.field("lines", expectation);
    if (!lines.is_array() || lines.size() != 4) fail(o.pathOf("lines"), expectation);
    for (size_t i = 0; i < 4; ++i) {
        // Each line has its own reader and its own `finish`, so an unknown key is reported with
        // its index, such as "UpgradeSystemBaseManager.lines[2].x".
        ObjectReader line(lines[i], indexPath(o.pathOf("lines"), i));
        u.lines[i].beginMoney = money(line, "beginMoney");
        u.lines[i].increasingMoneyAmountPerLevel = money(line, "increasingMoneyAmountPerLevel");
        line.finish();
    }
    o.finish();
    return u;
}

Rgb readColor(ObjectReader& o) {
    const std::string expectation = "expected a colour as \"#RRGGBB\"";
    const json& value = o.field("color", expectation);
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (!value.is_string()) fail(o.pathOf("color"), expectation);
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), isHex))
        fail(o.pathOf("color"), expectation);
    // Takes the two digits at `at` and scales 0 to 255 onto 0 to 1. "#FF8000" gives 1 from
    // position 1, 128 / 255 or about 0.5 from position 3, and 0 from position 5. strtol needs no
    // error check because the whole string was tested above.
    auto channel = [&](int at) {
        return static_cast<float>(std::strtol(s.substr(static_cast<size_t>(at), 2).c_str(), nullptr, 16)) /
               255.f;
    };
    return {channel(1), channel(3), channel(5)};
}

std::vector<DinoStats> readDinos(ObjectReader& root) {
    const std::string expectation = "expected a list of 12 dinos (levels 1 to 12)";
    const json& list = exactList(root.field("dinos", expectation), "dinos", kDinoLevels, expectation);
    std::vector<DinoStats> dinos;
    std::set<std::string> tags;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader o(list[i], indexPath("dinos", i));
        DinoStats d;
        // With the same number as both bounds only one value passes: the entry at index 4 must say
        // level 5. So the entry for level n always sits at index n - 1.
        d.level =
            o.integer("level", static_cast<long long>(i) + 1, static_cast<long long>(i) + 1,
                      "expected " + std::to_string(i + 1) + " (dinos are listed in level order from 1)");
        d.attack = o.integer("attack", 1, kMoneyMax, kPositive);
        d.health = o.integer("health", 1, kMoneyMax, kPositive);
        d.size = o.number("size", 0.01, 100, kPositiveNumber);
        d.color = readColor(o);
        d.tag = o.text("tag");
        // The highest level is the one that never merges; it alone carries "LV12".
        bool last = i + 1 == list.size();
        if (last && d.tag != "LV12") fail(o.pathOf("tag"), "expected \"LV12\" on the highest level");
        if (!last && d.tag == "LV12")
            fail(o.pathOf("tag"), "expected a tag other than \"LV12\" below the highest level");
        // `insert` reports false in `second` when the tag is already in the set, so the later of
        // two equal tags is the one named in the error.
        if (!tags.insert(d.tag).second) fail(o.pathOf("tag"), "expected a tag that no other level uses");
        o.finish();
        dinos.push_back(std::move(d));
    }
    return dinos;
}

// Checks shared by the file's enemies and a level's changes to them.
int enemyHealth(ObjectReader& o) {
    return o.integer("eHealth", 1, kMoneyMax, kPositive);
}
int enemyAttack(ObjectReader& o) {
    return o.integer("eAttack", 1, kMoneyMax, kPositive);
}
// Zero is accepted here, unlike for health and attack, whose ranges start at 1.
float enemyBaseDamage(ObjectReader& o) {
    return o.number("baseDamage", 0, kMoneyMax, "expected a number from 0 to 16777215");
}
float enemySpeed(ObjectReader& o) {
    // Enemies come down the path towards the base, against its direction.
    return o.number("speed", -100, -0.01, "expected a negative speed from -100 (towards the base)");
}

std::vector<EnemyStats> readEnemies(ObjectReader& root) {
    const std::string expectation = "expected a list of 7 enemies (levels 1 to 7)";
    const json& list = exactList(root.field("enemies", expectation), "enemies", kEnemyLevels, expectation);
    std::vector<EnemyStats> enemies;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader o(list[i], indexPath("enemies", i));
        EnemyStats e;
        // The fixed level keeps the list in order without gaps, and readLevelEnemies depends on
        // that when it looks up an enemy by its level minus one.
        e.level =
            o.integer("level", static_cast<long long>(i) + 1, static_cast<long long>(i) + 1,
                      "expected " + std::to_string(i + 1) + " (enemies are listed in level order from 1)");
        e.eHealth = enemyHealth(o);
        e.eAttack = enemyAttack(o);
        e.baseDamage = enemyBaseDamage(o);
        e.speed = enemySpeed(o);
        e.color = readColor(o);
        o.finish();
        enemies.push_back(e);
    }
    return enemies;
}

/// A level's own enemies: each entry names an enemy level and the numbers that differ from the
/// file's `enemies` in that level's scene; the look stays the file's.
std::vector<EnemyStats> readLevelEnemies(const json& level, ObjectReader& o,
                                         const std::vector<EnemyStats>& shared) {
    // The key is optional, and `field` would fail on a missing one, so its presence is tested
    // first. An empty result means that the level changes nothing; an empty list in the file is
    // refused below, so the two cases cannot be confused.
    if (!level.is_object() || !level.contains("enemies")) return {};
    const std::string expectation = "expected a list of enemy changes (level and the numbers that differ)";
    const json& list = o.field("enemies", expectation);
    if (!list.is_array() || list.empty() || list.size() > shared.size())
        fail(o.pathOf("enemies"), expectation);
    std::vector<EnemyStats> changed;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader entry(list[i], indexPath(o.pathOf("enemies"), i));
        const int levelNumber =
            entry.integer("level", 1, kEnemyLevels, "expected an enemy level from 1 to 7");
        // With each level allowed once, the order of the entries does not matter and no change can
        // silently replace another.
        for (const EnemyStats& earlier : changed)
            if (earlier.level == levelNumber)
                fail(entry.pathOf("level"), "expected an enemy level that no other entry changes");
        // Starts from a copy of the shared enemy, so whatever the entry leaves out keeps its
        // value. An entry with level 3 and only eHealth takes shared[2] and replaces just that
        // number. The index is in range because the level was checked against kEnemyLevels and
        // readEnemies demands exactly that many.
        EnemyStats e = shared[static_cast<size_t>(levelNumber - 1)];
        const json& value = list[i];
        bool any = false;
        // Each number is read only if present, through the same helper as the shared list, so a
        // changed value obeys the same range.
        if (value.contains("eHealth")) e.eHealth = enemyHealth(entry), any = true;
        if (value.contains("eAttack")) e.eAttack = enemyAttack(entry), any = true;
        if (value.contains("baseDamage")) e.baseDamage = enemyBaseDamage(entry), any = true;
        if (value.contains("speed")) e.speed = enemySpeed(entry), any = true;
        // This comes before `finish`, so an entry whose only change is misspelt gets the list of
        // valid names instead of "unknown field".
        if (!any) fail(entry.path(), "expected at least one of eHealth, eAttack, baseDamage, speed");
        // A "color" in an entry is never read and therefore fails here as unknown, which is how
        // the look stays that of the shared list.
        entry.finish();
        changed.push_back(e);
    }
    return changed;
}

BossStats readBoss(const json& value, const std::string& path) {
    ObjectReader o(value, path);
    BossStats b;
    b.bHealth = o.integer("bHealth", 1, kMoneyMax, kPositive);
    b.bAttack = o.integer("bAttack", 1, kMoneyMax, kPositive);
    b.enemyMaxLevel = o.integer("enemyMaxLevel", 1, kEnemyLevels, "expected an enemy level from 1 to 7");
    b.enemySpawnTime = o.number("enemySpawnTime", 0.1, 3600, "expected a positive number of seconds");
    // Negative shortens the wait with every spawn: the boss sends its enemies ever faster.
    b._Delayt = o.integer("_Delayt", -60, 3600, "expected a whole number of seconds from -60 to 3600");
    o.finish();
    return b;
}

// The list length must agree with howManyStages, so that count has to be read and checked first;
// its range from 1 to 100 also makes the cast to size_t harmless.
std::vector<StageData> readStages(ObjectReader& level, int howManyStages) {
    const std::string expectation =
        "expected a list of " + std::to_string(howManyStages) + " stages (howManyStages)";
    const std::string path = level.pathOf("stages");
    const json& list =
        exactList(level.field("stages", expectation), path, static_cast<size_t>(howManyStages), expectation);
    std::vector<StageData> stages;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader stage(list[i], indexPath(path, i));
        const std::string bossesExpected = "expected a list of 1 to 3 bosses";
        const json& bosses = stage.field("bosses", bossesExpected);
        if (!bosses.is_array() || bosses.empty() || bosses.size() > 3)
            fail(stage.pathOf("bosses"), bossesExpected);
        StageData data;
        // The boss path nests the indexes, as in "levels[0].stages[1].bosses[2]", so an error
        // points at one boss of one stage.
        for (size_t b = 0; b < bosses.size(); ++b)
            data.bosses.push_back(readBoss(bosses[b], indexPath(stage.pathOf("bosses"), b)));
        stage.finish();
        stages.push_back(std::move(data));
    }
    return stages;
}

TowerSpot readTower(const json& value, const std::string& path, int howManyStages) {
    ObjectReader o(value, path);
    TowerSpot t;
    // The reader has no boolean method, so the type is tested by hand. Without the test,
    // `get<bool>` would throw the library's own type error, which does not carry the field's path.
    // This field also comes first because it decides the list lengths below.
    const json& kind = o.field("isEjderha", "expected true or false");
    if (!kind.is_boolean()) fail(o.pathOf("isEjderha"), "expected true or false");
    t.isEjderha = kind.get<bool>();
    t.stage = o.integer("stage", 1, howManyStages,
                        "expected a stage from 1 to " + std::to_string(howManyStages) + " (howManyStages)");
    // Clear of the launch point and short of the stage's boss.
    t.at = o.number("at", 5, board_layout::kStageLength - 5,
                    "expected a path distance from 5 to " +
                        std::to_string(static_cast<int>(board_layout::kStageLength) - 5));
    // A range can only say -1 to 1, which lets 0 through, so the next line refuses 0 with the same
    // message.
    t.side = o.integer("side", -1, 1, "expected -1 (left of the path) or 1 (right)");
    if (t.side == 0) fail(o.pathOf("side"), "expected -1 (left of the path) or 1 (right)");
    // An ordinary tower is bought and upgraded twice; a dragon tower has one level.
    const size_t levels = t.isEjderha ? 1 : 3;
    t.UPG_Prices =
        intList(o, "UPG_Prices", levels == 1 ? 1 : 2,
                t.isEjderha ? "price (a dragon tower has one level)" : "prices (levels 0 to 2)", kMoney);
    // An ordinary tower has three attack powers but two prices, so index 2 is valid in this list
    // and not in UPG_Prices. A dragon tower has one entry in both.
    t.UPG_AttackPowers =
        intList(o, "UPG_AttackPowers", levels,
                t.isEjderha ? "attack power (a dragon tower has one level)" : "attack powers (levels 0 to 2)",
                kPositive);
    t.Radius = o.number("Radius", 1, 100, "expected a radius from 1 to 100");
    t.TowerAtacckerShootDelay =
        o.number("TowerAtacckerShootDelay", 0.05, 60, "expected a number of seconds from 0.05 to 60");
    o.finish();
    return t;
}

// The cap applies to the level's total: with 3 stages, up to 24 towers pass, however they are
// spread over the stages.
std::vector<TowerSpot> readTowers(const json& level, ObjectReader& o, int howManyStages) {
    if (!level.is_object() || !level.contains("towers")) return {}; // a level without towers
    const json& list = o.field("towers", "expected a list of towers");
    if (!list.is_array()) fail(o.pathOf("towers"), "expected a list of towers");
    // Every tower is objects and a repeating routine for the whole level.
    if (list.size() > static_cast<size_t>(kTowersPerStage * howManyStages))
        fail(o.pathOf("towers"), "expected at most " + std::to_string(kTowersPerStage) + " towers per stage");
    std::vector<TowerSpot> towers;
    for (size_t i = 0; i < list.size(); ++i)
        towers.push_back(readTower(list[i], indexPath(o.pathOf("towers"), i), howManyStages));
    return towers;
}

/// The start screen's line for a level: one or two short lines, as the screen sets them.
std::string readHint(ObjectReader& o) {
    const std::string expectation = "expected one or two lines of at most 28 characters";
    std::string hint = o.text("hint");
    // Without a line break `cut` is npos, `first` becomes the whole hint and `second` stays empty.
    // "Merge\nFight" splits into "Merge" and "Fight". "Merge\n" fails because a break must be
    // followed by text, "\nFight" because the first line is empty, and a second break because it
    // would end up inside `second`.
    const size_t cut = hint.find('\n');
    const std::string first = hint.substr(0, cut);
    const std::string second = cut == std::string::npos ? std::string() : hint.substr(cut + 1);
    if (first.empty() || first.size() > 28 || second.size() > 28 || second.find('\n') != std::string::npos ||
        (cut != std::string::npos && second.empty()))
        fail(o.pathOf("hint"), expectation);
    return hint;
}

std::vector<LevelScene> readLevels(ObjectReader& root, const std::vector<EnemyStats>& enemies) {
    const std::string expectation = "expected a list of 1 to " + std::to_string(kMostLevels) + " levels";
    const json& list = root.field("levels", expectation);
    if (!list.is_array() || list.empty() || list.size() > kMostLevels) fail("levels", expectation);
    std::vector<LevelScene> levels;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader o(list[i], indexPath("levels", i));
        LevelScene level;
        level.name = o.text("name");
        // The set lives across the loop, so a name is compared with those of all earlier levels
        // and the error lands on the later one.
        if (!names.insert(level.name).second)
            fail(o.pathOf("name"), "expected a name that no other level uses");
        // Read before the stages and towers, since it fixes the length of the first list, the cap
        // on the second and the highest stage a tower may name.
        level.howManyStages = o.integer("howManyStages", 1, 100, "expected a positive integer of stages");
        {
            // The block ends the nested reader right after its `finish`, so the fields that follow
            // can only be taken from the level itself.
            ObjectReader base(o.field("Base", "expected an object"), o.pathOf("Base"));
            level.baseHealth =
                base.number("baseHealth", 1, kMoneyMax, "expected a positive number below 16777216");
            base.finish();
        }
        level.stages = readStages(o, level.howManyStages);
        level.towers = readTowers(list[i], o, level.howManyStages);
        level.enemies = readLevelEnemies(list[i], o, enemies);
        // The hint is optional: without the key, level.hint keeps its initial value.
        if (list[i].is_object() && list[i].contains("hint")) level.hint = readHint(o);
        o.finish();
        levels.push_back(std::move(level));
    }
    return levels;
}

std::vector<int> sectorList(ObjectReader& o, std::string_view key, long long min, long long max,
                            const std::string& what) {
    // The one message serves both the list and its entries; only the path tells them apart,
    // "Carkifelek.X_Multiple" for a wrong length and "Carkifelek.X_Multiple[3]" for a bad entry.
    const std::string expectation = "expected a list of 6 " + what;
    const json& list = o.field(key, expectation);
    if (!list.is_array() || list.size() != 6) fail(o.pathOf(key), expectation);
    std::vector<int> values;
    for (size_t i = 0; i < list.size(); ++i)
        values.push_back(readInt(list[i], indexPath(o.pathOf(key), i), min, max, expectation));
    return values;
}

WheelSectors readWheel(ObjectReader& root) {
    ObjectReader o(root.field("Carkifelek", "expected an object"), "Carkifelek");
    WheelSectors wheel;
    wheel.X_Multiple = sectorList(o, "X_Multiple", -1, 100, "multipliers from -1 (the egg) to 100");
    // The weights need not add up to any fixed total, and single ones may be zero; only six zeros
    // together are refused.
    wheel.Probabilities = sectorList(o, "Probabilities", 0, 1000, "weights from 0 to 1000");
    // A wheel that can land nowhere has no stop.
    if (std::all_of(wheel.Probabilities.begin(), wheel.Probabilities.end(), [](int w) { return w == 0; }))
        fail(o.pathOf("Probabilities"), "expected at least one positive weight");
    o.finish();
    return wheel;
}

// The document is passed beside the reader because the section is optional and `root.field` would
// fail on a missing key. Once the section is there, all its fields are required, even when `every`
// is 0.
BonusRun readBonus(ObjectReader& root, const json& document) {
    BonusRun bonus;
    if (!document.contains("BonusRun")) return bonus; // no run between the levels
    ObjectReader o(root.field("BonusRun", "expected an object"), "BonusRun");
    bonus.every = o.integer("every", 0, 100, "expected a whole number from 0 (no run) to 100");
    if (bonus.every == 1)
        fail(o.pathOf("every"), "expected 0 (no run) or 2 to 100: a fight level between two runs");
    bonus.length = o.number("length", 40, 2000, "expected a track length from 40 to 2000");
    bonus.runSpeed = o.number("runSpeed", 1, 100, "expected a speed from 1 to 100");
    bonus.swerveSpeed = o.number("swerveSpeed", 0.01f, 10, "expected a sideways speed from 0.01 to 10");
    bonus.eggs = o.integer("eggs", 1, 500, "expected a whole number of eggs from 1 to 500");
    bonus.obstacles = o.integer("obstacles", 0, 100, "expected a whole number of obstacles from 0 to 100");
    bonus.eggValue = o.number("eggValue", 1, 10000, "expected money per egg from 1 to 10000");
    bonus.coins = o.integer("coins", 0, 200, "expected a whole number of coins from 0 to 200");
    bonus.bankNeeds = o.integer("bankNeeds", 1, 200, "expected a whole number of coins from 1 to 200");
    const json& doors = o.field("doors", "expected a list of 2 to 4 door multipliers");
    if (!doors.is_array() || doors.size() < 2 || doors.size() > 4)
        fail(o.pathOf("doors"), "expected a list of 2 to 4 door multipliers");
    // Drops whatever doors a new BonusRun may start with, so that the file's list replaces them
    // and is not appended.
    bonus.doors.clear();
    for (size_t i = 0; i < doors.size(); ++i)
        bonus.doors.push_back(
            readInt(doors[i], indexPath(o.pathOf("doors"), i), 2, 12, "expected a multiplier from 2 to 12"));
    o.finish();
    return bonus;
}

LevelData readLevelData(const json& document) {
    // The empty path makes top-level keys appear without a leading dot. Building this reader also
    // proves that the document is an object before any section is looked up.
    ObjectReader root(document, "");
    LevelData data;
    // Comes before MoneyManager, which needs eggPrices[0]; the exact length demanded in readDesign
    // guarantees that this entry exists.
    data.design = readDesign(root);
    {
        ObjectReader o(root.field("MoneyManager", "expected an object"), "MoneyManager");
        data.firstLevelMoney = money(o, "firstLevelMoney");
        // A new player buys two eggs and merges them before earning anything.
        int twoEggs = 2 * data.design.eggPrices[0];
        // If the first egg price is 10, a firstLevelMoney of 19 fails and 20 passes.
        if (data.firstLevelMoney < twoEggs)
            fail(o.pathOf("firstLevelMoney"), "expected at least " + std::to_string(twoEggs) +
                                                  " (two eggs at GameDesignManager.eggPrices[0])");
        o.finish();
    }
    {
        ObjectReader o(root.field("BuyDino", "expected an object"), "BuyDino");
        data.buyPrice = o.number("buyPrice", 1, kMoneyMax, "expected a positive price below 16777216");
        o.finish();
    }
    data.upgrades = readUpgrades(root);
    {
        ObjectReader o(root.field("CardManager", "expected an object"), "CardManager");
        data.cards._Price = priceList(o, "_Price", 8, "cards 1 to 8");
        data.cards.openCardPrice = priceList(o, "openCardPrice", 8, "cards 1 to 8");
        o.finish();
    }
    data.wheel = readWheel(root);
    {
        ObjectReader o(root.field("Meteor", "expected an object"), "Meteor");
        data.meteor.coolDown = o.number("coolDown", 0.1, 3600, "expected a positive number of seconds");
        data.meteor.radius = o.number("radius", 0.1, 100, "expected a radius from 0.1 to 100");
        data.meteor.meteorPrice =
            o.number("meteorPrice", 1, kMoneyMax, "expected a positive price below 16777216");
        o.finish();
    }
    data.dinos = readDinos(root);
    data.enemies = readEnemies(root);
    // Needs data.enemies filled, as the base for each level's own changes.
    data.levels = readLevels(root, data.enemies);
    data.bonus = readBonus(root, document);
    // Stays last: a section counts as known only once it has been taken, so an earlier call would
    // report the remaining ones as unknown fields.
    root.finish();
    return data;
}

/// "line 3, column 7" of a byte offset (1-based, as the parser counts it).
std::string position(std::string_view text, size_t byte) {
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

/// The parser's reason without its own prefix and position.
std::string parseReason(const json::parse_error& e) {
    std::string what = e.what();
    size_t column = what.find("column ");
    size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

/// Where the number named in the parser's overflow message stands, and what was expected.
std::string outOfRange(std::string_view text, const std::string& what) {
    // Relies on the library quoting the number: "number overflow parsing '1e400'" yields 1e400.
    // Without a pair of quotes the whole message is passed on.
    const size_t open = what.find('\'');
    const size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
    if (close == std::string::npos) return "malformed JSON: " + what;
    const std::string number = what.substr(open + 1, close - open - 1);
    const size_t at = text.find(number);
    const std::string shown = number.size() > 40 ? number.substr(0, 40) + "..." : number;
    // `at` counts from 0 and `position` from 1, hence the added one. The search used the full
    // number; only the text shown is cut to 40 characters.
    return (at == std::string_view::npos ? std::string() : position(text, at + 1) + ": ") + "the number " +
           shown + " is too large, expected a number within the range of a double";
}

} // namespace

LevelDataResult parseLevelData(std::string_view text, std::string_view fileName) {
    LevelDataResult result;
    std::string prefix = std::string(fileName) + ": ";
    json document;
    try {
        // parse_error derives from json::exception, so its handler has to stand first or its byte
        // offset would never be used.
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        result.error = prefix + position(text, e.byte) + ": malformed JSON: " + parseReason(e);
        return result;
    } catch (const json::exception& e) {
        // A number beyond the double range (1e400): the parser names the number but not where.
        result.error = prefix + outOfRange(text, e.what());
        return result;
    }
    try {
        // readLevelData returns only after the last check, so a failure leaves result.data as it
        // was built, never half filled.
        result.data = readLevelData(document);
    } catch (const InvalidField& e) {
        result.error = prefix + e.what();
    } catch (const json::exception& e) {
        result.error = prefix + e.what();
    }
    return result;
}

LevelDataResult loadLevelData(const std::filesystem::path& path) {
    // Binary mode hands the parser the file's bytes without line-end translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file that opens passes this test, and the parser then refuses it as malformed JSON.
    if (!in) {
        LevelDataResult result;
        result.error = path.string() + ": cannot be read";
        return result;
    }
    return parseLevelData(text.str(), path.filename().string());
}

std::filesystem::path contentDir() {
    // A variable that is set but empty counts as unset, and the macro of the same name is used
    // instead.
    if (const char* dir = std::getenv("HATCHLINE_CONTENT_DIR"); dir && *dir) return dir;
    return HATCHLINE_CONTENT_DIR;
}

// A new design setting needs a line in readDesign and one here; if this one is forgotten, the
// manager silently keeps the value it had.
void applyDesignSettings(const LevelData& data, GameDesignManager& settings) {
    const DesignSettings& d = data.design;
    settings.prices = d.prices;
    settings.eggPrices = d.eggPrices;
    settings.slotOpenPrices = d.slotOpenPrices;
    settings.maximumEnemySpawnDelay = d.maximumEnemySpawnDelay;
    settings.EnemyHealthMoneyGainMultiplier = d.EnemyHealthMoneyGainMultiplier;
    settings.EnemyPowerIncreasePercent_IfStartingAdsWatched =
        d.EnemyPowerIncreasePercent_IfStartingAdsWatched;
    settings.MinimumProfitForLevelSuccees = d.MinimumProfitForLevelSuccees;
    settings.MaximumProfitForLevelSuccees = d.MaximumProfitForLevelSuccees;
    settings.MinimumProfitForLevelFail = d.MinimumProfitForLevelFail;
    settings.MaximumProfitForLevelFail = d.MaximumProfitForLevelFail;
}

} // namespace hatchline
