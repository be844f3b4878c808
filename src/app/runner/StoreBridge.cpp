#include "app/runner/StoreBridge.h"

#include <concepts>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/math/Numbers.h"

#if HL_HAS_STORE
#include "platform/store/KeyValueStore.h"
#endif

namespace hl {

#if HL_HAS_STORE

namespace {

/// A float as the shortest decimal that reads back to it, so 0.1f dumps as 0.1.
double shortestDouble(float value) {
    return std::stod(floatText(value));
}

// Stands in for a store owned by the world itself, until the world has one.
struct RunnerStore {
    std::unique_ptr<KeyValueStore> store;
};

template <class W>
concept OwnsStore = requires(W& world) {
    { world.store() } -> std::same_as<KeyValueStore&>;
};

template <class W> KeyValueStore& storeIn(W& world) {
    if constexpr (OwnsStore<W>) {
        return world.store();
    } else {
        auto& holder = world.template statics<RunnerStore>();
        if (!holder.store) {
            holder.store = std::make_unique<KeyValueStore>(world.console());
            KeyValueStore* store = holder.store.get();
            world.addHook(FramePhase::EndOfFrame,
                          [&world, store] { store->endFrame(world.time().unscaledDeltaTime); });
        }
        return *holder.store;
    }
}

} // namespace

bool storeAvailable() {
    return true;
}

KeyValueStore& storeOf(World& world) {
    return storeIn(world);
}

bool openSave(World& world, const std::string& path, std::string& error) {
    const std::string file = path.empty() ? KeyValueStore::defaultPath() : path;
    const OpenResult opened = storeOf(world).open(file);
    if (opened.status == OpenStatus::Failed) {
        error = "cannot open the save '" + file + "'" + (opened.problem.empty() ? "" : ": " + opened.problem);
        return false;
    }
    return true;
}

void openMemoryStore(World& world) {
    storeOf(world).openInMemory();
}

bool applySettings(World& world, const std::vector<StoreSetting>& settings, std::string&) {
    KeyValueStore& store = storeOf(world);
    for (const StoreSetting& s : settings) {
        switch (s.type) {
        case StoreSetting::Type::Int:
            store.setInt(s.key, s.intValue);
            break;
        case StoreSetting::Type::Float:
            store.setFloat(s.key, s.floatValue);
            break;
        case StoreSetting::Type::String:
            store.setString(s.key, s.stringValue);
            break;
        }
    }
    return true;
}

nlohmann::ordered_json storeJson(World& world) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : storeOf(world).entries()) {
        switch (value.type) {
        case StoreType::Int:
            out[key] = {{"type", "int"}, {"value", value.i}};
            break;
        case StoreType::Float:
            out[key] = {{"type", "float"}, {"value", shortestDouble(value.f)}};
            break;
        case StoreType::String:
            out[key] = {{"type", "str"}, {"value", value.s}};
            break;
        }
    }
    return out;
}

bool flushStore(World& world, std::string& error) {
    KeyValueStore& store = storeOf(world);
    if (store.flush()) return true;
    error = "cannot write the save '" + store.path() + "'";
    return false;
}

#else

bool storeAvailable() {
    return false;
}
bool openSave(World&, const std::string&, std::string&) {
    return true;
}
void openMemoryStore(World&) {}
bool applySettings(World&, const std::vector<StoreSetting>& settings, std::string& error) {
    if (settings.empty()) return true;
    error = "--set needs the key-value store, which this build does not have";
    return false;
}
nlohmann::ordered_json storeJson(World&) {
    return nlohmann::ordered_json::object();
}
bool flushStore(World&, std::string&) {
    return true;
}

#endif

} // namespace hl
