// Any bytes as an input script: commands or one error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/runner/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hl::ParsedScript parsed = hl::parseInputScript(text, "fuzz.txt");
    if (!parsed.ok() && parsed.error.find('\n') != std::string::npos) std::abort();
    for (const hl::ScriptCommand& command : parsed.script.commands)
        if (!(command.time >= 0) || !(command.seconds >= 0)) std::abort();
    return 0;
}
