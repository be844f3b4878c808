/*
 * Stateless lookups and switches on a dino and its platform, which can be called in any order.
 */
#include "board/DinoHandling.h"

#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace hatchline::dino {

int layerOf(std::string_view name) {
    int layer = hl::World::current().layers().nameToLayer(name);
    return layer < 0 ? hl::Layers::kDefault : layer;
}

void setBodiesKinematic(hl::SceneObject& root, bool kinematic) {
    for (hl::Rigidbody* body : root.getComponentsInChildren<hl::Rigidbody>(true))
        body->setKinematic(kinematic);
}

hl::SceneObject* standingPoint(const hl::SceneObject* platform) {
    // The standing point is not below the platform but beside it, so the search starts at the
    // parent; without one the result is null.
    hl::SceneObject* slot = platform ? platform->parent() : nullptr;
    return slot ? slot->findChild(children::Dinosaurs) : nullptr;
}

} // namespace hatchline::dino
