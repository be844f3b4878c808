#include "core/SceneHubs.h"

#include <string>
#include <utility>
#include <vector>

namespace hatchline {
namespace {

struct KnownHubs {
    std::vector<std::pair<std::string, hl::Handle<hl::SceneObject>>> hubs;
};

} // namespace

hl::SceneObject* findHub(hl::World& world, std::string_view name) {
    auto& hubs = world.statics<KnownHubs>().hubs;
    for (auto& [key, handle] : hubs) {
        if (key != name) continue;
        // Kept while it is alive, active and still so named; else looked for again.
        hl::SceneObject* hub = handle.in(world);
        if (hub && hub->activeInHierarchy() && hub->name == name) return hub;
        hub = world.find(name);
        handle = hl::Handle<hl::SceneObject>(hub);
        return hub;
    }
    hl::SceneObject* hub = world.find(name);
    hubs.emplace_back(std::string(name), hl::Handle<hl::SceneObject>(hub));
    return hub;
}

} // namespace hatchline
