/*
 * Runs the command from arguments to files: parse the options, load the levels, make one plan for
 * each profile and seed, let the farm play them, then write the rows as CSV and their summary as
 * an HTML page. Error messages and progress go to stderr, and the closing line with the timings to
 * stdout. It returns 2 when the options or the level data are bad, 1 when a run or a write fails,
 * and 0 otherwise.
 */
#include "app/balance/BalanceMain.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/balance/BalanceFarm.h"
#include "app/balance/BalanceOptions.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceSummary.h"
#include "content/scene/LevelScene.h"

namespace hatchline::balance {
namespace {

// Closing before the test flushes the buffer, so a full disk is noticed too; `error` is set only
// on failure.
bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) error = "cannot write '" + path.string() + "'";
    return static_cast<bool>(out);
}

} // namespace

int balanceMain(const std::vector<std::string>& args) {
    const ParsedBalanceOptions parsed = parseBalanceOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "hatchline balance: %s\n", parsed.error.c_str());
        return 2;
    }
    const BalanceOptions& o = parsed.options;
    if (o.help) {
        std::fwrite(balanceHelpText().data(), 1, balanceHelpText().size(), stdout);
        return 0;
    }
    LevelDataResult loaded = loadLevelData(contentDir() / "levels.json");
    if (!loaded) {
        std::fprintf(stderr, "hatchline balance: %s\n", loaded.error.c_str());
        return 2;
    }
    auto data = std::make_shared<const LevelData>(std::move(*loaded.data));
    // Every level scene of the build list once: the fights and the bonus runs between them.
    const int lastLevel = o.lastLevel > 0 ? o.lastLevel : static_cast<int>(buildOrder(*data).size()) - 1;

    std::vector<RunPlan> plans;
    // 4 profiles with 8 seeds give 32 plans, all playing the same range of levels.
    for (autoplay::Profile profile : o.profiles)
        for (int seed = 1; seed <= o.seeds; ++seed) {
            RunPlan plan;
            plan.profile = profile;
            plan.seed = static_cast<std::uint64_t>(seed);
            plan.firstLevel = o.firstLevel;
            plan.lastLevel = lastLevel;
            plan.maxTries = o.tries;
            plan.giveUpAfter = o.giveUpAfter;
            plans.push_back(plan);
        }
    // The longest runs first (the careless player's long fights, then the idle player's three
    // tries a level), so the last to finish are short ones.
    auto cost = [](autoplay::Profile p) {
        switch (p) {
        case autoplay::Profile::Careless:
            return 0;
        case autoplay::Profile::Idle:
            return 1;
        case autoplay::Profile::Greedy:
            return 2;
        case autoplay::Profile::Towers:
            return 3;
        }
        return 4;
    };
    // A stable sort keeps the seeds of one profile in rising order.
    std::stable_sort(plans.begin(), plans.end(),
                     [&](const RunPlan& a, const RunPlan& b) { return cost(a.profile) < cost(b.profile); });

    // The error code form does not throw; if the folder is missing afterwards, writing the table
    // fails and reports it.
    std::error_code made;
    std::filesystem::create_directories(o.outDir, made);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const FarmResult farm = runFarm(plans, data, jobs, std::cerr, ::isatty(2) != 0);
    if (!farm.error.empty()) {
        std::fprintf(stderr, "hatchline balance: %s\n", farm.error.c_str());
        return 1;
    }

    std::string csv(csvHeader());
    csv += '\n';
    double gameSeconds = 0;
    for (const LevelRow& row : farm.rows) {
        csv += csvLine(row);
        csv += '\n';
        gameSeconds += row.allSeconds;
    }
    const std::filesystem::path dir(o.outDir);
    std::string error;
    ReportFacts facts{o.tries, "balance.csv"};
    // The page is not built when the table could not be written, so `error` names the first
    // failure.
    if (!writeFile(dir / "balance.csv", csv, error) ||
        !writeFile(dir / "balance.html", reportHtml(summarise(farm.rows), facts), error)) {
        std::fprintf(stderr, "hatchline balance: %s\n", error.c_str());
        return 1;
    }
    // Fewer plans than jobs leave places unused. 7200 game s in 60 s on 4 processes print as 120
    // per wall s and 30 per process.
    const int cores = std::min(jobs, static_cast<int>(plans.size()));
    std::printf(
        "hatchline balance: %zu rows from %zu runs in %.1f s on %d processes at once; %.0f game s, %.0f "
        "game s per wall s, %.0f per process; wrote %s and %s\n",
        farm.rows.size(), plans.size(), farm.wallSeconds, cores, gameSeconds, gameSeconds / farm.wallSeconds,
        gameSeconds / farm.wallSeconds / std::max(1, cores), (dir / "balance.csv").string().c_str(),
        (dir / "balance.html").string().c_str());
    return 0;
}

} // namespace hatchline::balance
