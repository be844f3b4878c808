#pragma once
// The runner's contact with the world's key-value store: opening the save, `--set`, the
// dump's "store" block.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/runner/Options.h"

namespace hl {

class World;

/// Opens the save at `path`, or the default save when `path` is empty. A file set aside as
/// damaged is reported on the console and play goes on with a new one; false, with one line in
/// `error`, only when no file can be used.
bool openSave(World& world, const std::string& path, std::string& error);
/// Writes the `--set` values.
void applySettings(World& world, const std::vector<StoreSetting>& settings);
/// {KEY: {"type": "int" | "float" | "str", "value": ...}}, sorted by key.
nlohmann::ordered_json storeJson(World& world);
/// Commits everything set so far; false, with one line in `error`, when the write failed.
bool flushStore(World& world, std::string& error);

} // namespace hl
