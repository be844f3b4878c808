#pragma once
// The pause and settings screens: the pause button (top right, under the stage markers), the
// start screen's gear in the same place, the pause panel (resume, settings, restart level)
// and the settings panel with one ON/OFF switch a row, both dimming and taking the screen.
#include <vector>

#include "platform/core/World.h"
#include "services/SettingsPanel.h"

namespace hatchline {

struct PauseInterface {
    hl::SceneObject* pauseButton = nullptr;
    hl::SceneObject* gearButton = nullptr;
    hl::SceneObject* panel = nullptr;
    hl::SceneObject* resume = nullptr;
    hl::SceneObject* settingsButton = nullptr;
    hl::SceneObject* restart = nullptr;
    hl::SceneObject* settingsPanel = nullptr;
    struct Toggle {
        SettingsPanel::Switch setting;
        hl::SceneObject* button;
    };
    std::vector<Toggle> toggles;
    hl::SceneObject* close = nullptr;
};

/// On a canvas of their own ("PauseCanvas"), drawn over every other panel of a level.
PauseInterface buildPauseInterface(hl::World& world);

} // namespace hatchline
