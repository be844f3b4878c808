#pragma once
// The engine's demo scene, the build list until the game's own scenes exist: a main camera,
// a board of three slots, a box, a sphere that circles, and a marker that follows the
// pointer over the ground while the button is held.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hl {

/// Moves its object in a circle about `centre` in the ground plane, one turn per `period`
/// seconds of game time (so a paused game holds it still).
class Orbit : public ComponentBase<Orbit> {
  public:
    Vec3 centre;
    float radius = 1.5f;
    float period = 4.f;
    void update() override;
};

/// While the pointer is held, keeps its object on the ground (y = 0) under the pointer.
class PointerMarker : public ComponentBase<PointerMarker> {
  public:
    void update() override;
};

void buildDemoScene(World& world);
std::vector<SceneFactory> demoBuildList();

} // namespace hl
