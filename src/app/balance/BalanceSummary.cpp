/*
 * Condenses the rows of many runs into per-level figures and judges the game's balance from them.
 * summarise groups rows by level and profile, reduces each group to a Cell, and then lets three
 * passes append their findings to the same Summary: sudden dips in difficulty, levels where the
 * towers player does clearly better than the greedy one, and design targets met or missed. The
 * passes read the finished levels and profiles, so they must run last. The targets also go back to
 * the raw rows, since some of them follow a single run from level to level.
 */
#include "app/balance/BalanceSummary.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace hatchline::balance {
namespace {

using autoplay::Profile;

// The greedy player's time to win may dip this much from one level to the next.
constexpr double kAllowedDip = 0.8;
// From this level on the careless player should lose most first tries.
constexpr int kCarelessFromLevel = 10;
constexpr int kGreedyTries = 2;
// Levels within which the greedy player should afford the next raise.
constexpr int kAffordWithin = 2;

// Sorts its own copy, so the caller's order stays. An even count averages the middle pair: 30 and
// 50 give 40. No values give -1, which callers must test for before using the result as a time.
double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Both values arrive as doubles, so patterns need floating conversions such as %.0f even for
// counts. A pattern with one conversion ignores b.
std::string format(const char* pattern, double a, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The comparison is with the last fight the greedy player won, not simply the level before: bonus
// runs and levels without a greedy win leave previous alone. After a median of 100 s, 79 s is
// reported and 85 s is not. The new time then becomes the reference, even when it was a dip.
void addBreaks(Summary& s) {
    double previous = -1;
    for (const LevelLine& line : s.levels) {
        if (line.bonus) continue;
        bool anyWin = false;
        for (const auto& [profile, cell] : line.cells)
            anyWin = anyWin || cell.winRate > 0;
        if (!anyWin) s.breaks.push_back({line.level, "no profile wins it"});
        auto greedy = line.cells.find(Profile::Greedy);
        if (greedy == line.cells.end()) continue;
        const double now = greedy->second.medianWinSeconds;
        if (now >= 0 && previous > 0 && now < kAllowedDip * previous)
            s.breaks.push_back(
                {line.level,
                 format("easier than the one before: the greedy player wins in %.0f s after %.0f s", now,
                        previous)});
        if (now >= 0) previous = now;
    }
}

// The abilities turn a level when they win it this much faster or this much more often at once.
constexpr double kTurnFaster = 0.75;
constexpr double kTurnFirstTry = 0.25;

// Either test is enough. Against a greedy median of 100 s, a towers median of 75 s counts as
// faster; against a first-try rate of 0.50, a rate of 0.75 counts as surer. The speed test needs a
// win by both players, since a median of -1 would otherwise pass for a very short time.
void addTurns(Summary& s) {
    for (const LevelLine& line : s.levels) {
        auto greedy = line.cells.find(Profile::Greedy);
        auto towers = line.cells.find(Profile::Towers);
        if (line.bonus || greedy == line.cells.end() || towers == line.cells.end()) continue;
        const Cell& g = greedy->second;
        const Cell& t = towers->second;
        const bool faster = g.medianWinSeconds > 0 && t.medianWinSeconds > 0 &&
                            t.medianWinSeconds <= kTurnFaster * g.medianWinSeconds;
        const bool surer = t.firstTryWinRate >= g.firstTryWinRate + kTurnFirstTry;
        if (!faster && !surer) continue;
        s.turns.push_back({line.level, format("the towers player wins %.0f %% at the first try in %.0f s",
                                              t.firstTryWinRate * 100, t.medianWinSeconds) +
                                           format(", the greedy player %.0f %% in %.0f s",
                                                  g.firstTryWinRate * 100, g.medianWinSeconds)});
    }
}

void addTargets(Summary& s, const std::vector<LevelRow>& allRows) {
    // The bonus runs are no fights: they are left out of the targets.
    std::vector<LevelRow> fightRows;
    for (const LevelRow& row : allRows)
        if (!row.bonus) fightRows.push_back(row);
    const std::vector<LevelRow>& rows = fightRows;
    // Keyed by profile and seed, so one entry is one run, its rows in the order they came in. The
    // affordability check below relies on that being level order. The pointers refer to fightRows,
    // which must not change from here on.
    std::map<std::pair<Profile, std::uint64_t>, std::vector<const LevelRow*>> runs;
    for (const LevelRow& row : rows)
        runs[{row.profile, row.seed}].push_back(&row);
    auto has = [&](Profile p) {
        return std::find(s.profiles.begin(), s.profiles.end(), p) != s.profiles.end();
    };

    if (has(Profile::Greedy)) {
        int bad = 0, total = 0, worstTries = 0;
        for (const LevelRow& row : rows) {
            if (row.profile != Profile::Greedy) continue;
            ++total;
            if (row.result != LevelRow::Result::Won || row.tries > kGreedyTries) ++bad;
            worstTries = std::max(worstTries, row.tries);
        }
        s.targets.push_back({"The greedy player wins every level within two tries", bad == 0,
                             format("%.0f of the levels played missed it; most tries %.0f", bad, worstTries) +
                                 " (" + std::to_string(total) + " played)"});

        double first = -1, last = -1, worstDip = 1;
        double previous = -1;
        for (const LevelLine& line : s.levels) {
            auto cell = line.cells.find(Profile::Greedy);
            if (line.bonus || cell == line.cells.end() || cell->second.medianWinSeconds < 0) continue;
            const double t = cell->second.medianWinSeconds;
            if (first < 0) first = t;
            last = t;
            if (previous > 0) worstDip = std::min(worstDip, t / previous);
            previous = t;
        }
        // The first median may be at most 60 s and the last must lie between 150 and 360 s. A step
        // from 100 s to 85 s gives a ratio of 0.85, a 15 % fall, which is allowed. Without any
        // greedy win, first stays -1 and the target is missed.
        const bool rises = first >= 0 && first <= 60 && last >= 150 && last <= 360 && worstDip >= kAllowedDip;
        s.targets.push_back(
            {"Its time to win rises from about 30 s to about 4 minutes, never falling more than 20 % "
             "from one level to the next",
             rises,
             format("first level %.0f s, last %.0f s", first, last) +
                 format(", steepest fall %.0f %%", (1 - worstDip) * 100)});

        int misses = 0, checks = 0;
        for (const auto& [key, run] : runs) {
            if (key.first != Profile::Greedy) continue;
            // Looks at the level itself and up to two later fights of the same run, against the
            // price as it stood after level i. With a price of 500 and 300 in hand, ending the
            // next fight with 520 passes, and so does any upgrade made during it. The last fight
            // of a run has only its own money to count.
            for (size_t i = 0; i < run.size(); ++i) {
                ++checks;
                // It can pay within two levels: it has the money, or it spent it on the board.
                bool affords = run[i]->moneyAfter >= run[i]->nextRaisePrice;
                for (size_t k = i + 1; k < run.size() && k <= i + kAffordWithin; ++k)
                    affords = affords || run[k]->moneyAfter >= run[i]->nextRaisePrice || run[k]->upgrades > 0;
                if (!affords) ++misses;
            }
        }
        s.targets.push_back(
            {"After each level the greedy player can afford the next platform raise within two levels",
             misses == 0, format("%.0f of %.0f level ends missed it", misses, checks)});
    }
    if (has(Profile::Careless)) {
        double worst = 1;
        int counted = 0;
        for (const auto& [key, run] : runs) {
            if (key.first != Profile::Careless) continue;
            int late = 0, lost = 0;
            for (const LevelRow* row : run)
                if (row->level >= kCarelessFromLevel) {
                    ++late;
                    // A level won on the second try counts as lost here, because only the first
                    // try matters.
                    if (!row->wonFirstTry()) ++lost;
                }
            // A run that ended before the tenth level has no share to give and would divide by
            // zero.
            if (late == 0) continue;
            ++counted;
            // The lowest share over the seeds decides: runs losing 6 of 10 and 4 of 10 give 0.4,
            // so the target is missed although the average is one half.
            worst = std::min(worst, static_cast<double>(lost) / late);
        }
        s.targets.push_back(
            {"The careless player loses at least half the levels from the tenth on at the first try",
             counted > 0 && worst >= 0.5,
             counted > 0 ? format("the luckiest seed lost %.0f %% of them", worst * 100)
                         : std::string("no level from the tenth on was played")});
    }
    if (has(Profile::Idle)) {
        int won = 0, total = 0;
        for (const LevelRow& row : rows)
            if (row.profile == Profile::Idle) {
                ++total;
                if (row.result == LevelRow::Result::Won) ++won;
            }
        s.targets.push_back(
            {"The idle player loses every level", won == 0, format("won %.0f of %.0f", won, total)});
    }
}

} // namespace

// The maps keep levels in ascending order, which the dip checks depend on, whatever order the rows
// arrive in. One bonus row marks its whole level as bonus, and the last row read for a level names
// its scene.
Summary summarise(const std::vector<LevelRow>& rows) {
    Summary s;
    std::map<int, std::map<Profile, std::vector<const LevelRow*>>> byLevel;
    std::set<std::uint64_t> seeds;
    std::set<Profile> profiles;
    std::map<int, std::string> scenes;
    std::set<int> bonusLevels;
    for (const LevelRow& row : rows) {
        byLevel[row.level][row.profile].push_back(&row);
        seeds.insert(row.seed);
        profiles.insert(row.profile);
        scenes[row.level] = row.scene;
        if (row.bonus) bonusLevels.insert(row.level);
    }
    s.seeds = static_cast<int>(seeds.size());
    // Profiles are listed in the order of kProfiles, not in the order they turn up in the rows.
    for (Profile p : autoplay::kProfiles)
        if (profiles.count(p)) s.profiles.push_back(p);
    for (const auto& [level, perProfile] : byLevel) {
        LevelLine line;
        line.level = level;
        line.scene = scenes[level];
        line.bonus = bonusLevels.count(level) > 0;
        for (const auto& [profile, list] : perProfile) {
            Cell cell;
            cell.runs = static_cast<int>(list.size());
            std::vector<double> winTimes, money;
            int won = 0, first = 0, tries = 0;
            for (const LevelRow* row : list) {
                // Only wins feed the time median, while the money median and the mean tries take
                // in lost and undecided rows too.
                if (row->result == LevelRow::Result::Won) {
                    ++won;
                    winTimes.push_back(row->gameSeconds);
                }
                if (row->wonFirstTry()) ++first;
                tries += row->tries;
                money.push_back(row->moneyAfter);
            }
            // A list exists only once a row has been put in it, so cell.runs is at least 1 here.
            cell.winRate = static_cast<double>(won) / cell.runs;
            cell.firstTryWinRate = static_cast<double>(first) / cell.runs;
            cell.medianWinSeconds = median(winTimes);
            cell.medianMoneyAfter = median(money);
            cell.meanTries = static_cast<double>(tries) / cell.runs;
            line.cells[profile] = cell;
        }
        s.levels.push_back(line);
    }
    addBreaks(s);
    addTurns(s);
    addTargets(s, rows);
    return s;
}

} // namespace hatchline::balance
