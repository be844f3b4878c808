/*
 * Finds the ad SDK key by trying the environment variable first and then a small text file in the
 * user's configuration directory. A source that yields nothing gives an empty string rather than
 * an error.
 */
#include "platform/services/AdSettings.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace hl {

namespace {
std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    // Text of blanks alone must stop here, since substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
} // namespace

std::optional<std::filesystem::path> adConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules say a relative XDG_CONFIG_HOME is to be ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "hatchline" / "ads.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "hatchline" / "ads.conf";
    return std::nullopt;
}

std::string readSdkKeyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened fails the first read, so the result is empty.
    while (std::getline(in, line)) {
        std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        size_t eq = text.find('=');
        if (eq == std::string_view::npos || trim(text.substr(0, eq)) != "sdk_key") continue;
        // Only the first '=' splits the line: "sdk_key = a=b" gives "a=b". The first match ends
        // the search even when its value is empty.
        return std::string(trim(text.substr(eq + 1)));
    }
    return {};
}

std::string loadAdSdkKey() {
    if (const char* env = std::getenv(kAdSdkKeyVariable)) {
        std::string_view value = trim(env);
        if (!value.empty()) return std::string(value);
    }
    if (auto path = adConfigPath()) return readSdkKeyFile(*path);
    return {};
}

} // namespace hl
