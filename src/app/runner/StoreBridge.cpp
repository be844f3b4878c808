#include "app/runner/StoreBridge.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/store/KeyValueStore.h"

namespace hl {

bool openSave(World& world, const std::string& path, std::string& error) {
    const std::string file = path.empty() ? KeyValueStore::defaultPath() : path;
    const OpenResult opened = world.store().open(file);
    if (opened.status == OpenStatus::Failed) {
        error = "cannot open the save '" + file + "'" + (opened.problem.empty() ? "" : ": " + opened.problem);
        return false;
    }
    return true;
}

void applySettings(World& world, const std::vector<StoreSetting>& settings) {
    KeyValueStore& store = world.store();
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
}

nlohmann::ordered_json storeJson(World& world) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : world.store().entries()) {
        switch (value.type) {
        case StoreType::Int:
            out[key] = {{"type", "int"}, {"value", value.i}};
            break;
        // The shortest decimal that reads back to the float, so 0.1f is written 0.1.
        case StoreType::Float:
            out[key] = {{"type", "float"}, {"value", std::stod(floatText(value.f))}};
            break;
        case StoreType::String:
            out[key] = {{"type", "str"}, {"value", value.s}};
            break;
        }
    }
    return out;
}

bool flushStore(World& world, std::string& error) {
    KeyValueStore& store = world.store();
    if (store.flush()) return true;
    error = "cannot write the save '" + store.path() + "'";
    return false;
}

} // namespace hl
