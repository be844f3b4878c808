#pragma once
// Which of the game's layers touch which in the physics.
namespace hl {
class World;
}

namespace hatchline {

/// Egg shell pieces meet only what they can lie on: the battlefield's ground and the board's
/// platforms. They fly through units, triggers and one another, which no rule of the game reads,
/// so they come to rest on the ground and sleep there instead of riding on the marching units.
void setLayerCollisions(hl::World& world);

} // namespace hatchline
