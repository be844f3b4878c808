/*
 * Finds scene objects by name or tag and remembers the answers, so repeated lookups skip the scene
 * search. Both public functions pass their own list, key reader and search to one shared routine,
 * which tests a remembered object before returning it and searches again when the test fails.
 */
#include "core/SceneHubs.h"

#include <string>
#include <utility>
#include <vector>

namespace hatchline {
namespace {

using Kept = std::vector<std::pair<std::string, hl::Handle<hl::SceneObject>>>;

// Separate lists, because one string can be both a name and a tag, as "OurCharacter" is.
struct KnownHubs {
    Kept named;
    Kept tagged;
};

template <class KeyOf, class Search>
hl::SceneObject* kept(hl::World& world, Kept& hubs, std::string_view key, KeyOf keyOf, Search search) {
    for (auto& [known, handle] : hubs) {
        if (known != key) continue;
        // Kept while it is alive, active and still so called; else looked for again.
        hl::SceneObject* hub = handle.in(world);
        if (hub && hub->activeInHierarchy() && keyOf(*hub) == key) return hub;
        hub = search(key);
        handle = hl::Handle<hl::SceneObject>(hub);
        return hub;
    }
    // A search that finds nothing is remembered too; its empty handle fails the test above, so the
    // next call searches again.
    hl::SceneObject* hub = search(key);
    hubs.emplace_back(std::string(key), hl::Handle<hl::SceneObject>(hub));
    return hub;
}

} // namespace

hl::SceneObject* findHub(hl::World& world, std::string_view name) {
    return kept(
        world, world.statics<KnownHubs>().named, name,
        [](const hl::SceneObject& o) -> std::string_view { return o.name; },
        [&](std::string_view key) { return world.find(key); });
}

hl::SceneObject* findTaggedHub(hl::World& world, std::string_view tag) {
    return kept(
        world, world.statics<KnownHubs>().tagged, tag,
        [](const hl::SceneObject& o) -> std::string_view { return o.tag; },
        [&](std::string_view key) { return world.findWithTag(key); });
}

} // namespace hatchline
