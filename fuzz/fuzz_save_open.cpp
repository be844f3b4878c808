// Any bytes as a save file, opened with the game's rules: a save that opens, or one set aside
// and replaced, never a crash; every value that loads keeps the rules.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/SaveRules.h"
#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    // The initialiser runs once per process, and the process id in the name keeps parallel fuzzers
    // out of each other's files.
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("hl-fuzz-save-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratch();
    std::error_code ec;
    // Files left by the previous input go first; a stale one could otherwise change how this input
    // opens or satisfy the set-aside check below.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove(entry.path(), ec);
    const std::string path = (dir / "save.db").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    static const std::vector<hl::KeyRule> rules = hatchline::saveRules();
    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore store(console);
    const hl::OpenResult result = store.open(path, rules);
    for (const auto& [key, value] : store.entries()) {
        const hl::KeyRule* rule = hl::findKeyRule(rules, key);
        // Keys without a rule may hold anything; only a value that breaks its own rule aborts.
        if (rule && !hl::keepsRule(*rule, value.type, value.i, value.f)) std::abort();
    }
    if (result.status == hl::OpenStatus::SetAside && !fs::exists(result.asidePath)) std::abort();
    if (!result.problem.empty() && result.problem.find('\n') != std::string::npos) std::abort();
    // Writing after the checks exercises the store whatever the open returned, and closing it
    // comes before the next input clears the directory.
    store.setInt("Level", 2);
    store.close();
    return 0;
}
