#pragma once
// Small scenes for the template mechanics: a camera, the level interface with its start button
// and results screens, and a way to start the level as the player does.
#include "platform/core/World.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

using hl::testing::GameDriver;

/// The main camera, behind and above the origin, looking along +z.
hl::SceneObject& addCamera(hl::World& world);
/// The canvas tagged "Canvas" with `UIManager`, the start button over the top half of the
/// screen and both results screens with their money labels.
hl::SceneObject& addLevelInterface(hl::World& world);
/// Taps the start button.
void startLevel(hl::testing::GameDriver& game);

/// Moves its object along +z at `speed` units per second of game time.
class Runner : public hl::ComponentBase<Runner> {
  public:
    float speed = 0;
    void update() override { object().translate({0, 0, speed * world().time().deltaTime}); }
};

} // namespace hatchline::testing
