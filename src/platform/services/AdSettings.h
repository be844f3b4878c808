#pragma once
// Where the ad SDK key comes from. The key belongs to the operator of the game: it is never
// built in, and nothing here prints, stores or dumps it.
#include <filesystem>
#include <optional>
#include <string>

namespace hl {

inline constexpr const char* kAdSdkKeyVariable = "HATCHLINE_AD_SDK_KEY";

/// `$XDG_CONFIG_HOME/hatchline/ads.conf`, or `~/.config/hatchline/ads.conf` without XDG_CONFIG_HOME.
std::optional<std::filesystem::path> adConfigPath();

/// The value of the first `sdk_key=` line of a config file (surrounding blanks trimmed, `#`
/// comment lines skipped); empty when the file or the line is missing.
std::string readSdkKeyFile(const std::filesystem::path& file);

/// The SDK key: the environment variable when set and not empty, else the config file;
/// empty when neither has one.
std::string loadAdSdkKey();

} // namespace hl
