// The level data file: the shipped file loads and fits a first-time player; every kind of bad
// value stops the load with one line naming the file, the field and what was expected.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/data/LevelData.h"
#include "platform/core/World.h"
#include "services/GameDesignManager.h"

using namespace hatchline;
using nlohmann::json;

namespace {

// Returns the raw text so that tests can parse it and alter their own copy. If the file could not
// be opened the text is empty, and json::parse then throws instead of letting a test run on
// nothing.
std::string shippedText() {
    std::ifstream in(contentDir() / "levels.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(LevelDataTest, ShippedFileLoadsAndLetsANewPlayerBuyMergeAndLaunchAtOnce) {
    LevelDataResult result = loadLevelData(contentDir() / "levels.json");
    // Must stop the test on failure, because the next line dereferences the data, which is there
    // only after a successful load.
    ASSERT_TRUE(result) << result.error;
    const LevelData& data = *result.data;

    // Two eggs on a fresh platform, or through the buy button, from the starting money.
    EXPECT_GE(data.firstLevelMoney, 2 * data.design.eggPrices[0]);
    // The starting money has to cover two eggs by either way of buying, since a first merge needs
    // two. At a price of 10 that means at least 20.
    EXPECT_GE(data.firstLevelMoney, 2 * data.buyPrice);
    EXPECT_EQ(data.dinos.back().tag, "LV12");
    EXPECT_GE(data.levels.size(), 5u);
    // Starts at the second level because each is compared with the one before. The bar is 1.7
    // times the earlier level's attack and health together: after a sum of 100, the next level
    // needs more than 170.
    for (size_t i = 1; i < data.dinos.size(); ++i) {
        // A merge must pay: the next level beats the two it took.
        EXPECT_GT(data.dinos[i].attack + data.dinos[i].health,
                  (data.dinos[i - 1].attack + data.dinos[i - 1].health) * 17 / 10)
            << "level " << i + 1;
    }

    // No scene is loaded and no frame is run, so the values compared below can only have come from
    // applyDesignSettings.
    hl::World world;
    GameDesignManager& design = world.createObject("GameDesignManager").addComponent<GameDesignManager>();
    applyDesignSettings(data, design);
    EXPECT_EQ(design.eggPrices, data.design.eggPrices);
    EXPECT_EQ(design.MaximumProfitForLevelFail, data.design.MaximumProfitForLevelFail);
}

// Each row breaks one field of the shipped file, and the error must match word for word. A new
// rule in the loader needs a row here, and a reworded message needs its row changed.
TEST(LevelDataTest, EachKindOfBadFieldIsNamedInOneLine) {
    struct Case {
        // A JSON pointer into the shipped document, with list positions counted from 0:
        // "/dinos/3/attack" is the attack of the fourth dino, which the message writes as
        // dinos[3].attack.
        const char* pointer;
        json value; // null: remove the field
        // The message without the leading file name, which the loop adds for every row.
        const char* error;
    };
    // The rows lean on the shipped content. The stage row expects the first level to have one
    // stage, and the attack power row needs a dragon tower as the second tower of the second
    // level. Changing levels.json can therefore call for changes here. Several rows sit exactly on
    // a limit, such as 19 where 20 is the least, or a maximum profit of 15 that equals the
    // minimum.
    const Case cases[] = {
        {"/dinos/3/attack", -5, "dinos[3].attack: expected a positive integer"},
        {"/dinos/3/attack", 10.5, "dinos[3].attack: expected a positive integer"},
        {"/dinos/3/attack", "10", "dinos[3].attack: expected a positive integer"},
        {"/dinos/3/health", nullptr, "dinos[3].health: missing, expected a positive integer"},
        {"/BuyDino", nullptr, "BuyDino: missing, expected an object"},
        {"/CardManager/_Price", json::array({15}),
         "CardManager._Price: expected a list of 8 prices (cards 1 to 8), found 1"},
        {"/Carkifelek/X_Multiple/2", -2,
         "Carkifelek.X_Multiple[2]: expected a list of 6 multipliers from -1 (the egg) to 100"},
        {"/Carkifelek/Probabilities", json::array({0, 0, 0, 0, 0, 0}),
         "Carkifelek.Probabilities: expected at least one positive weight"},
        {"/GameDesignManager/prices", json::array({150, 300}),
         "GameDesignManager.prices: expected a list of 8 prices (platform levels 0 to 7), found 2"},
        {"/GameDesignManager/eggPrices/2", 16777216,
         "GameDesignManager.eggPrices[2]: expected a positive integer below 16777216"},
        {"/GameDesignManager/EnemyHealthMoneyGainMultiplier", true,
         "GameDesignManager.EnemyHealthMoneyGainMultiplier: expected a positive number"},
        {"/GameDesignManager/MaximumProfitForLevelFail", 15,
         "GameDesignManager.MaximumProfitForLevelFail: expected an integer above MinimumProfitForLevelFail "
         "(15) "
         "and below 16777216"},
        {"/MoneyManager/firstLevelMoney", 19,
         "MoneyManager.firstLevelMoney: expected at least 20 (two eggs at GameDesignManager.eggPrices[0])"},
        {"/UpgradeSystemBaseManager/upgradeButtonCount", 5,
         "UpgradeSystemBaseManager.upgradeButtonCount: expected an integer from 1 to 4"},
        {"/dinos", json::array(), "dinos: expected a list of 12 dinos (levels 1 to 12), found 0"},
        {"/dinos/2/level", 4, "dinos[2].level: expected 3 (dinos are listed in level order from 1)"},
        {"/dinos/0/color", "yellow", "dinos[0].color: expected a colour as \"#RRGGBB\""},
        {"/dinos/11/tag", "LV13", "dinos[11].tag: expected \"LV12\" on the highest level"},
        {"/dinos/4/tag", "LV12", "dinos[4].tag: expected a tag other than \"LV12\" below the highest level"},
        {"/dinos/4/tag", "LV4", "dinos[4].tag: expected a tag that no other level uses"},
        {"/levels/1/howManyStages", 0, "levels[1].howManyStages: expected a positive integer of stages"},
        {"/levels/2/name", "Meadow", "levels[2].name: expected a name that no other level uses"},
        {"/levels/0/bosses", 2, "levels[0].bosses: unknown field"},
        {"/enemies", json::array({1}), "enemies: expected a list of 7 enemies (levels 1 to 7), found 1"},
        {"/enemies/1/level", 3, "enemies[1].level: expected 2 (enemies are listed in level order from 1)"},
        {"/enemies/2/eAttack", 0, "enemies[2].eAttack: expected a positive integer"},
        {"/enemies/2/speed", 4, "enemies[2].speed: expected a negative speed from -100 (towards the base)"},
        {"/enemies/0/baseDamage", -1, "enemies[0].baseDamage: expected a number from 0 to 16777215"},
        {"/levels/0/Base", nullptr, "levels[0].Base: missing, expected an object"},
        {"/levels/0/Base/baseHealth", 0,
         "levels[0].Base.baseHealth: expected a positive number below 16777216"},
        {"/levels/2/stages", json::array(),
         "levels[2].stages: expected a list of 2 stages (howManyStages), found 0"},
        {"/levels/0/stages/0/bosses", json::array(),
         "levels[0].stages[0].bosses: expected a list of 1 to 3 bosses"},
        {"/levels/0/stages/0/bosses/0/enemyMaxLevel", 8,
         "levels[0].stages[0].bosses[0].enemyMaxLevel: expected an enemy level from 1 to 7"},
        {"/levels/0/stages/0/bosses/0/_Delayt", 1.5,
         "levels[0].stages[0].bosses[0]._Delayt: expected a whole number of seconds from -60 to 3600"},
        {"/levels/0/stages/0/bosses/0/bHealth", nullptr,
         "levels[0].stages[0].bosses[0].bHealth: missing, expected a positive integer"},
        {"/Meteor/coolDown", 0, "Meteor.coolDown: expected a positive number of seconds"},
        {"/Meteor/meteorPrice", nullptr,
         "Meteor.meteorPrice: missing, expected a positive price below 16777216"},
        {"/levels/0/towers", 3, "levels[0].towers: expected a list of towers"},
        {"/levels/0/towers/0/UPG_Prices", json::array({150}),
         "levels[0].towers[0].UPG_Prices: expected a list of 2 prices (levels 0 to 2), found 1"},
        {"/levels/1/towers/1/UPG_AttackPowers", json::array({12, 20}),
         "levels[1].towers[1].UPG_AttackPowers: expected a list of 1 attack power (a dragon tower has one "
         "level), found 2"},
        {"/levels/0/towers/0/UPG_AttackPowers/2", 0,
         "levels[0].towers[0].UPG_AttackPowers[2]: expected a positive integer"},
        {"/levels/0/towers/0/stage", 2,
         "levels[0].towers[0].stage: expected a stage from 1 to 1 (howManyStages)"},
        {"/levels/0/towers/0/side", 0,
         "levels[0].towers[0].side: expected -1 (left of the path) or 1 (right)"},
        {"/levels/0/towers/0/at", 70, "levels[0].towers[0].at: expected a path distance from 5 to 55"},
        {"/levels/0/towers/0/isEjderha", "no", "levels[0].towers[0].isEjderha: expected true or false"},
        {"/levels/0/towers/0/TowerAtacckerShootDelay", 0,
         "levels[0].towers[0].TowerAtacckerShootDelay: expected a number of seconds from 0.05 to 60"},
        {"/levels/0/towers/0/Radiuss", 12, "levels[0].towers[0].Radiuss: unknown field"},
        {"/levels/0/enemies", json::array(),
         "levels[0].enemies: expected a list of enemy changes (level and the numbers that differ)"},
        {"/levels/0/enemies", json::array({{{"level", 1}}}),
         "levels[0].enemies[0]: expected at least one of eHealth, eAttack, baseDamage, speed"},
        {"/levels/0/enemies", json::array({{{"level", 8}, {"eHealth", 10}}}),
         "levels[0].enemies[0].level: expected an enemy level from 1 to 7"},
        {"/levels/0/enemies", json::array({{{"level", 2}, {"eHealth", 10}}, {{"level", 2}, {"speed", -9}}}),
         "levels[0].enemies[1].level: expected an enemy level that no other entry changes"},
        {"/levels/0/enemies", json::array({{{"level", 1}, {"speed", 9}}}),
         "levels[0].enemies[0].speed: expected a negative speed from -100 (towards the base)"},
        {"/levels/0/enemies", json::array({{{"level", 1}, {"eHealth", 10}, {"color", "#FFFFFF"}}}),
         "levels[0].enemies[0].color: unknown field"},
        {"/levels/0/hint", "A line far too long for the start screen",
         "levels[0].hint: expected one or two lines of at most 28 characters"},
        {"/levels/0/hint", "One line\ntwo lines\nthree",
         "levels[0].hint: expected one or two lines of at most 28 characters"},
        {"/levels/0/hint", "", "levels[0].hint: expected a non-empty text"},
    };
    // Parsed once and copied for each row, so one row's damage never reaches the next and each
    // error has a single cause.
    const json good = json::parse(shippedText());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        json doc = good;
        json::json_pointer at(c.pointer);
        // A field is removed through its parent, by key, which works for members of objects but
        // not for list elements; the rows with null all name object members. Assigning through the
        // pointer also creates a member that is absent, which is how the unknown fields get in.
        if (c.value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        // The altered document goes back to text first, so the row passes through the same parsing
        // as a real file.
        LevelDataResult result = parseLevelData(doc.dump(2), "levels.json");
        EXPECT_FALSE(result);
        // Full equality also shows that the load stops at one problem: a second message or an
        // added line would not match.
        EXPECT_EQ(result.error, std::string("levels.json: ") + c.error);
    }
}

// An entry in a level's enemy changes names only what differs; the loader fills in the rest from
// the shared enemy of that level.
TEST(LevelDataTest, ALevelsEnemyChangesKeepTheNumbersTheyLeaveOut) {
    json doc = json::parse(shippedText());
    // Replaces the level's whole list of changes, so the entry set here is the only one and sits
    // at index 0 whatever the shipped file holds.
    doc["levels"][0]["enemies"] = json::array({{{"level", 2}, {"eHealth", 10}, {"speed", -9}}});
    LevelDataResult result = parseLevelData(doc.dump(), "levels.json");
    ASSERT_TRUE(result) << result.error;
    const LevelData& data = *result.data;
    ASSERT_EQ(data.levels[0].enemies.size(), 1u);
    const EnemyStats& changed = data.levels[0].enemies[0];
    // Enemies are listed in level order from 1, so level 2 is at index 1.
    const EnemyStats& shared = data.enemies[1];
    EXPECT_EQ(changed.level, 2);
    EXPECT_EQ(changed.eHealth, 10);
    EXPECT_FLOAT_EQ(changed.speed, -9);
    EXPECT_EQ(changed.eAttack, shared.eAttack);
    EXPECT_FLOAT_EQ(changed.baseDamage, shared.baseDamage);
    EXPECT_FLOAT_EQ(changed.color.r, shared.color.r);
    // The shared enemy is compared with the file read anew, to show that the change to 10 stayed
    // in this level and did not write through to the enemy that the other levels use.
    EXPECT_EQ(shared.eHealth, json::parse(shippedText())["enemies"][1]["eHealth"].get<int>());
}

TEST(LevelDataTest, MalformedJsonNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"{\n  \"dinos\": [\n    { \"level\": 1 \"attack\": 10 }\n  ]\n}", "line 3, column 25"},
        {"{\n  \"levels\": [\n", "line 3, column 1"},
        {"", "line 1, column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LevelDataResult result = parseLevelData(c.text, "levels.json");
        EXPECT_FALSE(result);
        // Finding the text at position 0 makes this a test of the beginning only. What follows is
        // the reason for the failure, whose wording is left open.
        EXPECT_EQ(result.error.rfind(std::string("levels.json: ") + c.position + ": malformed JSON: ", 0), 0u)
            << result.error;
        // The reason must not bring line breaks of its own, since an error is promised to be one
        // line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

// Here the message carries the full path that was asked for, whereas parseLevelData puts the name
// it is given in front.
TEST(LevelDataTest, UnreadableFileIsNamed) {
    LevelDataResult result = loadLevelData(contentDir() / "no-such-levels.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, (contentDir() / "no-such-levels.json").string() + ": cannot be read");
}

TEST(LevelDataTest, CountsAndNumbersBeyondRangeAreNamedInOneLine) {
    struct Case {
        const char* name;
        // An owned string, because one of the texts is built while the test runs.
        std::string text;
        const char* error;
    };
    json manyTowers = json::parse(shippedText());
    json& level = manyTowers["levels"][0];
    // A copy, not a reference: the loop below grows the list that this tower sits in, which can
    // move its elements and leave a reference dangling.
    const json tower = level["towers"][0];
    const int stages = level["howManyStages"];
    // Adds 8 * stages + 1 copies, so the limit is passed whatever the level already has. With one
    // stage that is 9 new towers against a limit of 8.
    for (int n = 0; n <= 8 * stages; ++n)
        level["towers"].push_back(tower);
    // Both numbers are valid JSON but exceed the largest double, about 1.8e308. The column is that
    // of the number's first character: in the first text two spaces, the quoted name, the colon
    // and a space come before it, giving 13. For the negative number it is the minus sign.
    const Case cases[] = {
        {"a number beyond the double range", "{\n  \"levels\": 1e400\n}",
         "levels.json: line 2, column 13: the number 1e400 is too large, expected a number within the range "
         "of a "
         "double"},
        {"a negative one", "[-2e999]",
         "levels.json: line 1, column 2: the number -2e999 is too large, expected a number within the range "
         "of a "
         "double"},
        {"more towers than a level holds", manyTowers.dump(1),
         "levels.json: levels[0].towers: expected at most 8 towers per stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDataResult result = parseLevelData(c.text, "levels.json");
        EXPECT_FALSE(result);
        // The cut limits what a failing comparison prints. The expected lines are all shorter than
        // 200 characters, so a longer error still fails to match.
        EXPECT_EQ(result.error.substr(0, 200), c.error);
    }
}
