#pragma once
// The pause of play: a pause button while the level is played, and the back key, open the
// pause panel, which stops the game (the game pause's Panel reason) until resumed. The panel
// offers resume, the settings and a restart of the level; the start screen's gear opens the
// settings too. The back key closes the topmost panel.
#include "platform/core/Component.h"

namespace hatchline {

class SettingsPanel;

class PauseMenu : public hl::ComponentBase<PauseMenu> {
  public:
    hl::Handle<hl::SceneObject> pauseButton;
    /// The start screen's gear; shown until the level starts.
    hl::Handle<hl::SceneObject> gearButton;
    hl::Handle<hl::SceneObject> panel;
    hl::Handle<hl::SceneObject> resumeButton, settingsButton, restartButton;
    hl::Handle<SettingsPanel> settings;

    /// The start screen was tapped in this scene, and the level has no result yet.
    bool begun = false;
    bool over = false;
    /// A fight counts a restart after its start as lost; the bonus run has nothing to lose.
    bool restartCountsAsLoss = true;

    void Pause();
    void Resume();
    /// Loads the level again; a level that had begun counts as lost, as a retry after a loss does.
    void Restart();
    void OpenSettings();
    bool IsPaused() const;

    void start() override;
    void update() override;
    void onDestroy() override;
    void visitRefs(hl::RefVisitor& visit) override {
        visit(pauseButton, gearButton, panel, resumeButton, settingsButton, restartButton, settings);
    }

  private:
    void LevelStarted();
    void LevelEnded();
    void Back();
    void ShowButtons();
    void ShowHints(bool shown);

    bool paused_ = false;
};

} // namespace hatchline
