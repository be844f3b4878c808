#pragma once
// What the autoplay looks at on every look, found once and kept while a fresh search would
// still find the same: searching the whole scene by name several times a look costs more than
// the rest of its thinking.
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace hl {
class Camera;
}

namespace hatchline {
class Grabber;
class SlotManager;
} // namespace hatchline

namespace hatchline::autoplay {

/// The active object named `name` (the scene holds one of each name the autoplay asks for).
hl::SceneObject* named(hl::World& world, std::string_view name);

/// The T on the active object named `name`, or nullptr.
template <class T> T* namedComponent(hl::World& world, std::string_view name) {
    hl::SceneObject* object = named(world, name);
    return object ? object->getComponent<T>() : nullptr;
}

/// The main camera: the scene holds one object tagged "MainCamera", kept while it is so.
hl::Camera* mainCamera(hl::World& world);

/// The board's hub (the "Grabber" object's).
Grabber* hub(hl::World& world);

/// The board's slot signs on active objects, in the scene's order.
std::vector<SlotManager*> activeSlots(hl::World& world);

} // namespace hatchline::autoplay
