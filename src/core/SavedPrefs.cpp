// The one place that knows where saved values live: the current world's key-value store.
#include "core/SavedPrefs.h"

#include "platform/core/World.h"

namespace hatchline {
namespace {

hl::KeyValueStore& store() {
    return hl::World::current().store();
}

} // namespace

int SavedPrefs::getInt(std::string_view key, int def) {
    return store().getInt(key, def);
}
float SavedPrefs::getFloat(std::string_view key, float def) {
    return store().getFloat(key, def);
}
void SavedPrefs::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
void SavedPrefs::setFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
bool SavedPrefs::hasKey(std::string_view key) {
    return store().hasKey(key);
}
void SavedPrefs::flush() {
    store().flush();
}

} // namespace hatchline
