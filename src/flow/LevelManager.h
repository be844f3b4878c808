#pragma once
// The loader scene's level chooser: picks the level scene from the saved level number, loads
// it, and stays for the whole run to load the next or the same level on the level events.
#include "platform/core/Component.h"

namespace hatchline {

class LevelManager : public hl::ComponentBase<LevelManager> {
  public:
    /// Build index of the scene that the load routine loads.
    int level = 0;

    void LoadNextLevel();

    void awake() override;

  private:
    void LoadSameLevel();
    hl::Routine LoadLevel();
};

} // namespace hatchline
