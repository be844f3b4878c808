/*
 * Turns the command line into RunOptions or a single error line. The argc/argv overload drops the
 * program name and passes the rest to the vector one, which takes the flags from left to right.
 * Small lambdas made for each flag fetch its value, from `--flag=value` or the next argument, and
 * check it. An option is stored only once its value has passed, and the first error stops the
 * loop. Rules that tie several flags together wait until all flags are read.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/console/Quoted.h"

namespace hl {

namespace {

// Printed as it stands, so the text begins right after the bracket to avoid a blank first line.
// The limits and defaults in it are typed by hand: change them together with the ranges in
// parseOptions and the defaults in RunOptions.
constexpr std::string_view kHelp = R"(usage: hatchline [flags]

  --headless             run without a window: fixed-step frames as fast as possible,
                         then print a summary
  --scene N              build index of the first scene (default 0, the loader)
  --seconds S            headless: runner seconds to run, frames x 1/fps, whatever the
                         game's time scale (default 10, at most 1000000)
  --fps N                headless and screenshots: frames per runner second (default 60)
  --seed N               seed of the random source (headless default 1)
  --save PATH            the save file (default $XDG_DATA_HOME/hatchline/save.db,
                         else ~/.local/share/hatchline/save.db)
  --set KEY=TYPE:VALUE   write KEY to the save before the first scene starts; TYPE is
                         int, float or str; repeatable
  --script FILE          timed pointer input, one command a line (docs/runner.md); a
                         regular file of at most 16 MiB
  --dump FILE.json       write scene, time, save and objects at exit
  --width W --height H   screen size in pixels (default 540 x 960)
  --fullscreen           window: start fullscreen
  --demo                 play the engine's demo scene instead of the game
  --autoplay             the greedy player plays the game, level after level (it buys,
                         merges equal eggs and launches its strongest)
  --levels N             headless, with --autoplay: end the run after the autoplay's
                         Nth level result (or when --seconds runs out first)
  --no-ads               show no ads in this run (the save's AdsEnabled setting is kept)
  --screenshot FILE.png  window: run --frames fixed-step frames in a hidden window, save
                         the last one as a PNG, then quit
  --frames N             window: frames to run before the screenshot (default 1, at
                         most 1000000)
  --help                 print this text

Exit status: 0 done, 1 the run failed, 2 bad command line, script or scene index, or
no window (no display, no OpenGL 3.3 context).
)";

// The whole text has to be the number, so "60fps" fails at the f. A value too large for the type
// is an error, not a wrapped number. A leading plus is refused, and so is a minus when Int is
// unsigned, as for --seed.
template <class Int> bool parseInt(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Parsed as a float directly, so a value beyond its range, such as 1e39, is refused here and does
// not turn into infinity. "inf" and "nan" do parse, which is why isfinite is asked.
bool parseFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

bool parseDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// Returns the error text, empty when `out` is good. On failure `out` may be half filled, so the
// caller must drop it.
std::string parseSetting(std::string_view text, StoreSetting& out) {
    const std::string usage = "--set expects KEY=TYPE:VALUE with TYPE int, float or str, got " + quoted(text);
    const size_t equals = text.find('=');
    // The key ends at the first `=` and may not be empty.
    if (equals == std::string_view::npos || equals == 0) return usage;
    // The type ends at the first colon after that `=`, so a value may contain both signs:
    // "Name=str:a=b:c" stores "a=b:c".
    const size_t colon = text.find(':', equals + 1);
    if (colon == std::string_view::npos) return usage;
    // For "Coins=int:50" the `=` is at 5 and the colon at 9, so the type is the 3 characters from
    // 6 and the value starts at 10.
    const std::string_view type = text.substr(equals + 1, colon - equals - 1);
    const std::string_view value = text.substr(colon + 1);
    out.key = std::string(text.substr(0, equals));
    if (type == "int") {
        out.type = StoreSetting::Type::Int;
        if (!parseInt(value, out.intValue))
            return "--set " + quoted(text) + ": " + quoted(value) + " is not an int";
    } else if (type == "float") {
        out.type = StoreSetting::Type::Float;
        if (!parseFloat(value, out.floatValue))
            return "--set " + quoted(text) + ": " + quoted(value) + " is not a finite float";
    } else if (type == "str") {
        out.type = StoreSetting::Type::String;
        // Text is taken as it stands, and an empty value is allowed: "Name=str:" stores an empty
        // string.
        out.stringValue = std::string(value);
    } else {
        return usage;
    }
    return {};
}

} // namespace

// The view points at static text and stays valid for the whole run.
std::string_view helpText() {
    return kHelp;
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseOptions(args);
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    RunOptions& o = result.options;

    for (size_t i = 0; i < args.size() && result.ok(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue; // --flag=value
        if (flag.starts_with("--")) {
            // Splits at the first `=` only, so `--set=Coins=int:5` keeps "Coins=int:5" whole as
            // its value.
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        } else {
            // Catches single-dash forms such as `-h` as well as stray words.
            result.error = "unexpected argument " + quoted(flag) + " (flags start with --; see --help)";
            break;
        }

        // An inline value wins even when it is empty, as in `--save=`. Otherwise the next argument
        // is consumed whatever it looks like, so `--seconds -1` reaches the range check and gets
        // its message. Advancing `i` keeps the loop from reading the value as a flag.
        auto takeValue = [&](std::string& value) {
            if (inlineValue) {
                value = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Switches refuse a value, so `--demo=0` is an error and cannot be mistaken for turning
        // the demo off.
        auto noValue = [&] {
            if (inlineValue) result.error = flag + " takes no value, got " + quoted(*inlineValue);
            return !inlineValue;
        };
        // Both bounds are inclusive. The number goes through `parsed`, so `out` keeps its earlier
        // value when the check fails.
        auto intFlag = [&](int& out, int lowest, int highest, std::string_view what) {
            std::string value;
            if (!takeValue(value)) return;
            int parsed = 0;
            if (!parseInt(value, parsed) || parsed < lowest || parsed > highest) {
                result.error = flag + " expects " + std::string(what) + ", got " + quoted(value);
                return;
            }
            out = parsed;
        };
        // An empty path is refused for every path flag. The suffix comparison minds the case:
        // "run.JSON" fails for --dump.
        auto pathFlag = [&](std::string& out, std::string_view suffix = {}) {
            std::string value;
            if (!takeValue(value)) return;
            if (value.empty() || (!suffix.empty() && !value.ends_with(suffix))) {
                result.error = flag + " expects a " + (suffix.empty() ? "" : std::string(suffix) + " ") +
                               "file path, got " + quoted(value);
                return;
            }
            out = value;
        };
        constexpr int kMaxInt = std::numeric_limits<int>::max();
        // About eleven days of frames: longer runs are a typing slip, not a test.
        constexpr double kMostSeconds = 1e6;
        constexpr int kMostFrames = 1000000;

        // A repeated flag overwrites the earlier value, so `--fps 30 --fps 60` runs at 60; only
        // --set adds up. --help does not end the parse, so a bad flag after it still gives an
        // error.
        if (flag == "--help") {
            if (noValue()) o.help = true;
        } else if (flag == "--headless") {
            if (noValue()) o.headless = true;
        } else if (flag == "--demo") {
            if (noValue()) o.demo = true;
        } else if (flag == "--autoplay") {
            if (noValue()) o.autoplay = true;
        } else if (flag == "--no-ads") {
            if (noValue()) o.noAds = true;
        } else if (flag == "--fullscreen") {
            if (noValue()) o.fullscreen = true;
        } else if (flag == "--scene") {
            // Only the sign is checked, because the list of scenes is not known at this point.
            intFlag(o.scene, 0, kMaxInt, "a build index (0 or more)");
        } else if (flag == "--fps") {
            intFlag(o.fps, 1, 1000, "a whole number of frames per second from 1 to 1000");
        } else if (flag == "--width") {
            intFlag(o.width, 1, 16384, "a width in pixels from 1 to 16384");
        } else if (flag == "--height") {
            intFlag(o.height, 1, 16384, "a height in pixels from 1 to 16384");
        } else if (flag == "--levels") {
            intFlag(o.levels, 1, kMostFrames, "a number of level results from 1 to 1000000");
        } else if (flag == "--frames") {
            intFlag(o.frames, 1, kMostFrames, "a number of frames from 1 to 1000000");
        } else if (flag == "--seconds") {
            std::string value;
            // This is an if chain, not a switch, so the break leaves the flag loop; takeValue has
            // already set the error.
            if (!takeValue(value)) break;
            double seconds = 0;
            if (!parseDouble(value, seconds) || seconds < 0 || seconds > kMostSeconds)
                result.error =
                    "--seconds expects a number of seconds from 0 to 1000000, got " + quoted(value);
            else
                o.seconds = seconds;
        } else if (flag == "--seed") {
            std::string value;
            if (!takeValue(value)) break;
            std::uint64_t seed = 0;
            // The seed takes the full unsigned 64-bit range, which intFlag could not hold.
            if (!parseInt(value, seed))
                result.error = "--seed expects a whole number from 0 to 2^64-1, got " + quoted(value);
            else
                o.seed = seed;
        } else if (flag == "--set") {
            std::string value;
            if (!takeValue(value)) break;
            StoreSetting setting;
            // Success returns an empty string, which leaves the result ok.
            result.error = parseSetting(value, setting);
            // Settings keep the order of the command line, and a key given twice stays in the list
            // twice.
            if (result.ok()) o.settings.push_back(std::move(setting));
        } else if (flag == "--save") {
            pathFlag(o.savePath);
        } else if (flag == "--script") {
            pathFlag(o.scriptPath);
        } else if (flag == "--dump") {
            pathFlag(o.dumpPath, ".json");
        } else if (flag == "--screenshot") {
            pathFlag(o.screenshotPath, ".png");
        } else {
            result.error = "unknown flag " + quoted(flag) + " (see --help)";
        }
    }
    // Checked after the loop so that the flags may come in either order. The ok() test keeps an
    // earlier, more exact message from being replaced.
    if (result.ok() && o.autoplay && o.demo) result.error = "--autoplay plays the game, not the --demo scene";
    // A level count above 0 can only come from the flag's own range of 1 to 1000000. The limit
    // needs both partners: the autoplay produces the results, and only the headless run is given
    // the `done` check.
    if (result.ok() && o.levels > 0 && !(o.autoplay && o.headless))
        result.error =
            "--levels counts the autoplay's results in a headless run: it needs --headless and --autoplay";
    // Error lines are single lines, even when a value carries a line break.
    for (char& c : result.error)
        if (c == '\n' || c == '\r') c = ' ';
    return result;
}

} // namespace hl
