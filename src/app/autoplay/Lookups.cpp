#include "app/autoplay/Lookups.h"

#include <vector>

#include "board/Grabber.h"
#include "core/SceneHubs.h"
#include "core/SceneNames.h"
#include "flow/SlotManager.h"
#include "platform/camera/Camera.h"

namespace hatchline::autoplay {
namespace {

struct Known {
    // Every slot sign of the scene, active or not: the content makes them with the board and
    // nothing makes more, so the list lasts until one of them is gone (a new scene).
    std::vector<hl::Handle<SlotManager>> slots;
};

bool allAlive(const std::vector<hl::Handle<SlotManager>>& slots) {
    for (const auto& slot : slots)
        if (!slot) return false;
    return !slots.empty();
}

} // namespace

hl::SceneObject* named(hl::World& world, std::string_view name) {
    return findHub(world, name);
}

hl::Camera* mainCamera(hl::World& world) {
    hl::SceneObject* kept = findTaggedHub(world, tags::MainCamera);
    hl::Camera* camera = kept ? kept->getComponent<hl::Camera>() : nullptr;
    return camera ? camera : hl::Camera::mainOf(world);
}

Grabber* hub(hl::World& world) {
    return namedComponent<Grabber>(world, names::Grabber);
}

std::vector<SlotManager*> activeSlots(hl::World& world) {
    Known& known = world.statics<Known>();
    if (!allAlive(known.slots)) {
        known.slots.clear();
        // In the order a search walks: the scenes' roots, then the survivors'.
        for (const bool survivors : {false, true})
            for (hl::SceneObject* root : world.roots())
                if ((root->sceneId() == hl::kSurvivorScene) == survivors)
                    for (SlotManager* slot : root->getComponentsInChildren<SlotManager>(true))
                        known.slots.emplace_back(slot);
    }
    std::vector<SlotManager*> out;
    for (const auto& handle : known.slots)
        if (SlotManager* slot = handle.in(world); slot->object().activeInHierarchy()) out.push_back(slot);
    return out;
}

} // namespace hatchline::autoplay
