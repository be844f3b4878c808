#pragma once
// The state of a run as JSON, written by `--dump` at exit:
// {"scene", "frames", "gameTime", "timeScale", "store": {KEY: {"type", "value"}},
//  "objects": [{"path", "name", "active", "activeInHierarchy", "tag", "layer", "position", "screen",
//               "text" (labels only)}]}
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hl {

class World;

/// Every object of the loaded scenes and the survivors, depth first, inactive ones included.
/// "screen" is the point an `obj:` target would aim at, or null when there is none.
nlohmann::ordered_json dumpJson(World& world, std::uint64_t frames);
/// Writes dumpJson to `path`; false, with one line in `error`, when the file cannot be written.
bool writeDump(World& world, std::uint64_t frames, const std::string& path, std::string& error);

} // namespace hl
