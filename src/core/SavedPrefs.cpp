// The one place that knows where saved values live. Until the engine's store is reachable from
// the world, values are kept in memory per world, with the store's rule that a key read as the
// other type gives the default.
#include "core/SavedPrefs.h"

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/core/World.h"

namespace hatchline {
namespace {

struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct MemoryPrefs {
    std::unordered_map<std::string, std::variant<int, float>, Hash, std::equal_to<>> values;
};

MemoryPrefs& prefs() { return hl::World::current().statics<MemoryPrefs>(); }

template <class T> T get(std::string_view key, T def) {
    auto& values = prefs().values;
    auto it = values.find(key);
    if (it == values.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

template <class T> void set(std::string_view key, T value) {
    auto& values = prefs().values;
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), value);
    else
        it->second = value;
}

} // namespace

int SavedPrefs::getInt(std::string_view key, int def) { return get(key, def); }
float SavedPrefs::getFloat(std::string_view key, float def) { return get(key, def); }
void SavedPrefs::setInt(std::string_view key, int value) { set(key, value); }
void SavedPrefs::setFloat(std::string_view key, float value) { set(key, value); }
bool SavedPrefs::hasKey(std::string_view key) { return prefs().values.contains(key); }
void SavedPrefs::flush() {}

} // namespace hatchline
