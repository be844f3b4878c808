#pragma once
// The runner's contact with the world's key-value store: opening the save, `--set`, the
// dump's "store" block.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/runner/Options.h"
#include "platform/store/KeyValueStore.h"

namespace hl {

class World;

/// Opens the save at `path` (the default save when `path` is empty) with `rules`. A file set
/// aside as damaged, in use or not writable is reported on the console (and returned, for the
/// player's notice); play goes on, with a new save or unsaved.
OpenStatus openSave(World& world, const std::string& path, std::vector<KeyRule> rules);
/// The first `--set` value that breaks `rules`, as one line; "" when all keep them.
std::string checkSettings(const std::vector<StoreSetting>& settings, const std::vector<KeyRule>& rules);
/// Writes the `--set` values.
void applySettings(World& world, const std::vector<StoreSetting>& settings);
/// {KEY: {"type": "int" | "float" | "str", "value": ...}}, sorted by key.
nlohmann::ordered_json storeJson(World& world);
/// Commits everything set so far; false, with one line in `error`, when the write failed.
bool flushStore(World& world, std::string& error);

} // namespace hl
