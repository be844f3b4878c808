#pragma once
// The command line of `hatchline balance`.
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Profile.h"

namespace hatchline::balance {

struct BalanceOptions {
    bool help = false;
    int seeds = 8;
    std::vector<autoplay::Profile> profiles{autoplay::kProfiles.begin(), autoplay::kProfiles.end()};
    int firstLevel = 1, lastLevel = 0; // 0: the last level scene
    int tries = 3;
    int jobs = 0; // 0: every core
    double giveUpAfter = 600;
    std::string outDir = "balance";
};

struct ParsedBalanceOptions {
    BalanceOptions options;
    std::string error; // one line naming the flag; empty when the command line was good
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after "balance".
ParsedBalanceOptions parseBalanceOptions(const std::vector<std::string>& args);
std::string_view balanceHelpText();

} // namespace hatchline::balance
