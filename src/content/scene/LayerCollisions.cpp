/*
 * Sets which of the 32 physics layers the shell-piece layer collides with, from a mask of named
 * layers.
 */
#include "content/scene/LayerCollisions.h"

#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace hatchline {

void setLayerCollisions(hl::World& world) {
    const hl::Layers& names = world.layers();
    const int piece = names.nameToLayer(layers::Piece);
    // An unknown name gives a negative index, so the layers must be registered before this call.
    if (piece < 0) return;
    const uint32_t ground =
        names.mask(layers::MeteorArea, layers::Platform, layers::PlatformUpgrade, layers::FreeEgg);
    hl::Physics& physics = hl::Physics::of(world);
    for (int layer = 0; layer < 32; ++layer) {
        const bool meets = (ground >> layer) & 1u;
        // Ignoring is the opposite of meeting, so equal values mark a pair that still has to
        // change.
        if (physics.getIgnoreLayerCollision(piece, layer) == meets)
            physics.ignoreLayerCollision(piece, layer, !meets);
    }
}

} // namespace hatchline
