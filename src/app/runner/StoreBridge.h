#pragma once
// The runner's only contact with the key-value store: opening the save, `--set`, the dump's
// "store" block. Builds without the store (HL_HAS_STORE unset) get no-op versions, so the
// rest of the runner never needs to know.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/runner/Options.h"

namespace hl {

class KeyValueStore;
class World;

/// True when this build has the store.
bool storeAvailable();

#if HL_HAS_STORE
/// The run's store: the world's own when the world has one, else one kept in the world's statics
/// and handed its batches at the end of every frame.
KeyValueStore& storeOf(World& world);
#endif

/// Opens the save at `path`, or the default save when `path` is empty. A file set aside as
/// damaged is reported on the console and play goes on with a new one; false, with one line in
/// `error`, only when no file can be used.
bool openSave(World& world, const std::string& path, std::string& error);
/// A store in memory only (tests).
void openMemoryStore(World& world);
/// Writes the `--set` values; false, with one line in `error`, when this build has no store.
bool applySettings(World& world, const std::vector<StoreSetting>& settings, std::string& error);
/// {KEY: {"type": "int" | "float" | "str", "value": ...}}, sorted by key; {} without a store.
nlohmann::ordered_json storeJson(World& world);
/// Commits everything set so far; false, with one line in `error`, when the write failed.
bool flushStore(World& world, std::string& error);

} // namespace hl
