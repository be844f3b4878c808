#pragma once
// The command line of `hatchline`, parsed once into a struct that the headless runner and the
// window front end both consume.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreValue.h"

namespace hl {

/// One `--set KEY=TYPE:VALUE`, written to the store before the first scene starts.
struct StoreSetting {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct RunOptions {
    bool help = false;
    bool headless = false;
    bool demo = false;     // the engine's demo scene instead of the game
    bool autoplay = false; // the greedy player plays
    int levels = 0;        // headless autoplay: the run ends after this many level results; 0: no end
    bool noAds = false;    // this run shows no ads, whatever the save's setting
    int scene = 0;         // build index of the first scene
    int fps = 60;          // headless: frames per runner second
    double seconds = 10;   // headless: runner seconds (frames x 1/fps), whatever the time scale
    std::optional<std::uint64_t> seed;
    std::string savePath; // empty: the default save in the player's data folder
    std::vector<StoreSetting> settings;
    std::string scriptPath;
    std::string dumpPath;
    int width = 540, height = 960;
    // Window front end only.
    bool fullscreen = false;
    std::string screenshotPath;
    int frames = 0; // frames to run before the screenshot; 0 when not given
    /// The program's rules for its saved keys (not a flag): the save is opened with them and
    /// `--set` must keep them.
    std::vector<KeyRule> saveRules;
    /// The program's own headless run (not a flag): it ends without tearing the world down,
    /// which the system frees at once, once the save is written and closed.
    bool exitWithoutTeardown = false;
};

struct ParsedOptions {
    RunOptions options;
    std::string error; // one line naming the flag; empty when the command line was good
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Never throws.
ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, const char* const* argv);

/// The text of `--help`.
std::string_view helpText();

} // namespace hl
