// What the report says about a table of rows: where the curve breaks and which targets hold.
#include <gtest/gtest.h>

#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceSummary.h"

namespace {

using namespace hatchline::balance;
using hatchline::autoplay::Profile;

LevelRow row(int level, Profile profile, bool won, double seconds, int tries = 1, float money = 500) {
    LevelRow r;
    r.level = level;
    r.scene = "L" + std::to_string(level);
    r.profile = profile;
    r.result = won ? LevelRow::Result::Won : LevelRow::Result::Lost;
    r.tries = tries;
    r.gameSeconds = r.allSeconds = seconds;
    r.moneyAfter = money;
    r.nextRaisePrice = 150;
    return r;
}

const Target* target(const Summary& s, const std::string& start) {
    for (const Target& t : s.targets)
        if (t.what.rfind(start, 0) == 0) return &t;
    return nullptr;
}

TEST(BalanceSummary, FindsTheBreaksOfTheCurve) {
    // Level 3 is won much faster than level 2; nobody wins level 4.
    const std::vector<LevelRow> rows = {
        row(1, Profile::Greedy, true, 30),   row(2, Profile::Greedy, true, 100),
        row(3, Profile::Greedy, true, 70),   row(4, Profile::Greedy, false, 300, 3),
        row(4, Profile::Idle, false, 60, 3),
    };
    const Summary s = summarise(rows);
    ASSERT_EQ(s.breaks.size(), 2u);
    EXPECT_EQ(s.breaks[0].level, 3);
    EXPECT_NE(s.breaks[0].why.find("easier than the one before"), std::string::npos);
    EXPECT_EQ(s.breaks[1].level, 4);
    EXPECT_EQ(s.breaks[1].why, "no profile wins it");
    EXPECT_FALSE(target(s, "The greedy player wins every level")->met);

    const std::string html = reportHtml(s, ReportFacts{3, "balance.csv"});
    EXPECT_NE(html.find("level 3: easier than the one before"), std::string::npos);
}

TEST(BalanceSummary, TargetsOfAGoodCurve) {
    std::vector<LevelRow> rows;
    for (int level = 1; level <= 12; ++level) {
        rows.push_back(row(level, Profile::Greedy, true, 30 + 19.0 * (level - 1), level % 4 == 0 ? 2 : 1,
                           100.f * static_cast<float>(level)));
        rows.push_back(row(level, Profile::Careless, level < 10, 100, level < 10 ? 1 : 2));
        rows.push_back(row(level, Profile::Idle, false, 60, 3));
    }
    const Summary s = summarise(rows);
    EXPECT_TRUE(s.breaks.empty());
    for (const Target& t : s.targets)
        EXPECT_TRUE(t.met) << t.what << ": " << t.measured;

    // A bonus run won by the idle player is no fight: it leaves the targets alone.
    LevelRow run = row(13, Profile::Idle, true, 20);
    run.bonus = true;
    rows.push_back(run);
    EXPECT_TRUE(target(summarise(rows), "The idle player loses every level")->met);

    // One idle win and one greedy level that takes three tries miss their targets.
    rows[2].result = LevelRow::Result::Won;
    rows[0].tries = 3;
    const Summary worse = summarise(rows);
    EXPECT_FALSE(target(worse, "The idle player loses every level")->met);
    EXPECT_FALSE(target(worse, "The greedy player wins every level")->met);
}

TEST(BalanceRow, CsvLineReadsBack) {
    LevelRow r = row(7, Profile::Towers, true, 123.456, 2, 789);
    r.seed = 5;
    r.merges = 12;
    r.launches = 9;
    r.highestDino = 4;
    const std::string line = csvLine(r);
    EXPECT_EQ(line, "7,L7,fight,towers,5,won,2,123.46,123.46,0,789,12,9,4,0,150");
    std::optional<LevelRow> back = parseCsvLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(csvLine(*back), line);
    EXPECT_FALSE(parseCsvLine("7,L7,towers,5,won"));
    EXPECT_FALSE(parseCsvLine("7,L7,fight,lazy,5,won,2,1,1,0,789,12,9,4,0,150"));
}

} // namespace

TEST(BalanceSummary, NamesTheLevelsTheAbilitiesTurn) {
    // Level 2: the towers player wins in 60 s what takes the greedy player 100 s; level 3: it
    // wins every first try where the greedy player wins half. Level 1 is a draw.
    std::vector<LevelRow> rows;
    for (int seed = 0; seed < 2; ++seed) {
        rows.push_back(row(1, Profile::Greedy, true, 40));
        rows.push_back(row(1, Profile::Towers, true, 36));
        rows.push_back(row(2, Profile::Greedy, true, 100));
        rows.push_back(row(2, Profile::Towers, true, 60));
        rows.push_back(row(3, Profile::Greedy, true, 90, seed == 0 ? 1 : 2));
        rows.push_back(row(3, Profile::Towers, true, 90));
    }
    const Summary s = summarise(rows);
    ASSERT_EQ(s.turns.size(), 2u);
    EXPECT_EQ(s.turns[0].level, 2);
    EXPECT_EQ(s.turns[0].why,
              "the towers player wins 100 % at the first try in 60 s, the greedy player 100 % in 100 s");
    EXPECT_EQ(s.turns[1].level, 3);

    const std::string html = reportHtml(s, ReportFacts{3, "balance.csv"});
    EXPECT_NE(html.find("<li>level 2: the towers player wins"), std::string::npos);
    EXPECT_NE(html.find("<td>0 points, -40 %</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>+50 points, 0 %</td>"), std::string::npos);
}
