/*
 * Turns the argument list into a filled options struct or one error line. Flags are read left to
 * right in pairs of name and value, except for the help flag, which stands alone; a flag given
 * again replaces the earlier value. Parsing stops at the first mistake, and the options may then
 * be half changed, so the error must be checked before they are used.
 */
#include "app/balance/BalanceOptions.h"

#include <charconv>

namespace hatchline::balance {
namespace {

// The whole text must be a number: "12" passes, while "12x", " 12" and "+12" fail. "-3" passes
// too, so callers check the range. `out` may be written even when the answer is false, as "12x"
// stores 12.
bool wholeNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Like wholeNumber, but fractions and exponents count: "1.5e2" gives 150.
bool decimal(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

std::string_view balanceHelpText() {
    return "usage: hatchline balance [flags]\n"
           "\n"
           "Plays every level with each player profile and seed, headless, one process per run\n"
           "and as many at once as there are cores, then writes DIR/balance.csv (one row per\n"
           "level x profile x seed) and DIR/balance.html (charts and the balance targets).\n"
           "\n"
           "  --seeds N          seeds 1 to N for every profile (default 8)\n"
           "  --profiles LIST    comma-separated: greedy, careless, towers, idle (default all)\n"
           "  --levels A-B       player level numbers to play, or one number (default every\n"
           "                     level scene); a run starting past level 1 starts from a new save\n"
           "  --tries N          tries of a lost level before the run goes on (default 3)\n"
           "  --give-up S        game seconds after which a try counts as undecided (default 600)\n"
           "  --jobs N           runs at once (default: every core)\n"
           "  --out DIR          the folder for the table and the page (default balance)\n"
           "  --help             print this text\n"
           "\n"
           "Exit status: 0 done, 1 a run failed or the files could not be written, 2 bad command line.\n";
}

ParsedBalanceOptions parseBalanceOptions(const std::vector<std::string>& args) {
    ParsedBalanceOptions parsed;
    BalanceOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            o.help = true;
            continue;
        }
        // Help needs no value, so it is handled above; from here on the last argument cannot stand
        // alone.
        if (i + 1 >= args.size()) {
            parsed.error =
                flag.rfind("--", 0) == 0 ? flag + ": expected a value" : "unknown argument '" + flag + "'";
            return parsed;
        }
        // The next argument is the value whatever it looks like: in "--seeds --jobs" the second is
        // refused as a number, not read as a flag.
        const std::string& value = args[++i];
        auto positive = [&](int& into, int most) {
            if (!wholeNumber(value, into) || into < 1 || into > most)
                parsed.error = flag + ": expected a whole number from 1 to " + std::to_string(most) +
                               ", got '" + value + "'";
        };
        if (flag == "--seeds")
            positive(o.seeds, 1000);
        else if (flag == "--tries")
            positive(o.tries, 100);
        else if (flag == "--jobs")
            positive(o.jobs, 1024);
        else if (flag == "--give-up") {
            if (!decimal(value, o.giveUpAfter) || o.giveUpAfter < 1 || o.giveUpAfter > 86400)
                parsed.error = flag + ": expected game seconds from 1 to 86400, got '" + value + "'";
        } else if (flag == "--out") {
            if (value.empty()) parsed.error = flag + ": expected a folder";
            o.outDir = value;
        } else if (flag == "--levels") {
            // "5-12" gives 5 and 12, "7" gives 7 for both ends. "-3" splits into nothing and 3 and
            // is refused, as is "3-".
            const size_t dash = value.find('-');
            const std::string_view v = value;
            const bool ok = dash == std::string::npos
                                ? wholeNumber(v, o.firstLevel) && wholeNumber(v, o.lastLevel)
                                : wholeNumber(v.substr(0, dash), o.firstLevel) &&
                                      wholeNumber(v.substr(dash + 1), o.lastLevel);
            if (!ok || o.firstLevel < 1 || o.lastLevel < o.firstLevel || o.lastLevel > 100000)
                parsed.error =
                    flag + ": expected A-B with 1 <= A <= B, or one level number, got '" + value + "'";
        } else if (flag == "--profiles") {
            // The list starts out with all profiles, so it is emptied before the named ones go in.
            o.profiles.clear();
            size_t start = 0;
            // `<=` lets an empty name after a trailing comma be seen: for "greedy," start becomes
            // 7, the length, and the empty name is refused instead of ignored.
            while (start <= value.size()) {
                const size_t comma = value.find(',', start);
                const std::string name =
                    value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                std::optional<autoplay::Profile> p = autoplay::profileNamed(name);
                if (!p) {
                    parsed.error = flag + ": unknown profile '" + name + "' (greedy, careless, towers, idle)";
                    return parsed;
                }
                o.profiles.push_back(*p);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            parsed.error = "unknown flag '" + flag + "'";
        }
        // Checked after each flag so that a later one cannot overwrite the first message.
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

} // namespace hatchline::balance
