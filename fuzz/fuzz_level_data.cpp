// Any bytes as the level data file: a result or one error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/data/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hatchline::LevelDataResult result = hatchline::parseLevelData(text, "levels.json");
    if (!result && (result.error.empty() || result.error.find('\n') != std::string::npos)) std::abort();
    return 0;
}
