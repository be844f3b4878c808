/*
 * Attaches game components to built objects and fills them from level data.
 */
#include "content/Wiring.h"

#include "board/CharacterManager.h"
#include "content/Effects.h"
#include "content/Templates.h"
#include "core/GameDesignManager.h"
#include "platform/services/Services.h"

namespace hatchline {

bool readsTouches(hl::World& world) {
    return hl::Services::of(world).platform() != hl::RuntimePlatform::Desktop;
}

void attachDinoComponents(hl::SceneObject& dino, const DinoStats& stats, int index) {
    auto& numbers = dino.addComponent<CharacterManager>();
    numbers._Attack = stats.attack;
    numbers._Health = stats.health;
    numbers._Index = index;
    // Indices count from 0 and levels from 1, so the first dino has index 0 and level 1.
    numbers._Level = index + 1;
}

void wireLevelScene(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    auto& design = scene.gameDesignManager->addComponent<GameDesignManager>();
    applyDesignSettings(data, design);
    // Set after applyDesignSettings(), so the platform's answer stands whatever the settings
    // wrote. Platformss::start() copies the flag to choose between touch and mouse.
    design.isSimulatorView = readsTouches(world);
}

void wireLoaderScene(hl::World&, const LoaderSceneObjects&) {}

} // namespace hatchline
