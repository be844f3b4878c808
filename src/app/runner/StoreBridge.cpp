/*
 * Connects the run options and the dump to the world's key-value store: opens the save, checks and
 * writes command-line settings, lists the entries as JSON and flushes them. Checking is separate
 * from writing and touches no store, so a bad setting can be refused before a save is opened.
 * Writing does no checking against the rules itself and relies on that earlier pass.
 */
#include "app/runner/StoreBridge.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/store/KeyValueStore.h"

namespace hl {

OpenStatus openSave(World& world, const std::string& path, std::vector<KeyRule> rules) {
    const std::string file = path.empty() ? KeyValueStore::defaultPath() : path;
    return world.store().open(file, std::move(rules)).status;
}

std::string checkSettings(const std::vector<StoreSetting>& settings, const std::vector<KeyRule>& rules) {
    for (const StoreSetting& s : settings) {
        const KeyRule* rule = findKeyRule(rules, s.key);
        // Rules bind only the keys they cover; a setting for another key passes this check as
        // given.
        if (!rule) continue;
        const StoreType type = s.type == StoreSetting::Type::Int     ? StoreType::Int
                               : s.type == StoreSetting::Type::Float ? StoreType::Float
                                                                     : StoreType::String;
        const std::string violation = ruleViolation(*rule, type, s.intValue, s.floatValue);
        if (!violation.empty()) return "--set " + quotedKey(s.key) + ": the value is " + violation;
    }
    return {};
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
    // The ordered object keeps entries in the order the store yields them, where a plain json
    // object would sort them by key.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : world.store().entries()) {
        switch (value.type) {
        case StoreType::Int:
            out[key] = {{"type", "int"}, {"value", value.i}};
            break;
        // The shortest decimal that reads back to the float, so 0.1f is written 0.1.
        case StoreType::Float:
            // Widening 0.1f straight to double would put 0.10000000149011612 in the output.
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
