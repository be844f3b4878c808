// `hatchline balance` as a developer runs it: processes of their own, a table with one row per
// level x profile x seed, a page with its charts, the same bytes for the same seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

using hl::testing::ProgramRun;

ProgramRun balance(const hl::testing::TempDir& dir, const std::string& args) {
    return hl::testing::runProgram(dir, std::string("'") + HATCHLINE_EXE + "' balance " + args);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(BalanceProgram, SameSeedsSameBytesWhateverTheProcessCount) {
    hl::testing::TempDir dir;
    const std::string plan = "--levels 1-2 --profiles greedy,idle --seeds 2 --tries 1 ";
    ProgramRun first = balance(dir, plan + "--jobs 4 --out '" + dir.file("a") + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    ProgramRun second = balance(dir, plan + "--jobs 1 --out '" + dir.file("b") + "'");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(first.out.find("8 rows from 4 runs"), std::string::npos) << first.out;

    const std::string csv = hl::testing::slurp(dir.file("a/balance.csv"));
    EXPECT_EQ(csv, hl::testing::slurp(dir.file("b/balance.csv")));
    EXPECT_EQ(hl::testing::slurp(dir.file("a/balance.html")), hl::testing::slurp(dir.file("b/balance.html")));

    const std::vector<std::string> rows = lines(csv);
    ASSERT_EQ(rows.size(), 9u) << csv;
    EXPECT_EQ(rows[0].rfind("level,scene,kind,profile,seed,result,tries,game_seconds", 0), 0u);
    // Sorted by level, profile, seed; the greedy player wins the first level, the idle one loses it.
    EXPECT_EQ(rows[1].rfind("1,Meadow,fight,greedy,1,won,1,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[3].rfind("1,Meadow,fight,idle,1,lost,1,", 0), 0u) << rows[3];
    EXPECT_EQ(rows[5].rfind("2,", 0), 0u) << rows[5];
    // Money carries from level to level: the second level starts with what the first ended on.
    auto field = [](const std::string& row, int n) {
        std::istringstream in(row);
        std::string f;
        for (int i = 0; i <= n; ++i)
            std::getline(in, f, ',');
        return f;
    };
    EXPECT_EQ(field(rows[5], 9), field(rows[1], 10));

    const std::string html = hl::testing::slurp(dir.file("a/balance.html"));
    EXPECT_EQ(std::count(html.begin(), html.end(), '\n') > 0, true);
    for (const char* part : {"<svg", "Win rate", "Time to win", "Money after each level", "Targets",
                             "Where the curve breaks", "The idle player loses every level"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg")) << "no network";
}

TEST(BalanceProgram, BadCommandLineNamesTheFlag) {
    hl::testing::TempDir dir;
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {"--seeds 0", "hatchline balance: --seeds: expected a whole number from 1 to 1000, got '0'\n"},
        {"--profiles greedy,lazy",
         "hatchline balance: --profiles: unknown profile 'lazy' (greedy, careless, towers, idle)\n"},
        {"--levels 5-2",
         "hatchline balance: --levels: expected A-B with 1 <= A <= B, or one level number, got '5-2'\n"},
        {"--jobs", "hatchline balance: --jobs: expected a value\n"},
        {"--fast 1", "hatchline balance: unknown flag '--fast'\n"},
    };
    for (const auto& c : cases) {
        ProgramRun run = balance(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, c.error);
    }
}

} // namespace
