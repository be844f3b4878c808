#pragma once
// A short line on screen when the save is not what the player expects: progress not being
// saved, or a damaged save kept aside. Shown once per run, over the game's interface but clear of
// its bars and buttons; it fades after a few seconds and never takes a press.
#include <string>

#include "platform/core/Component.h"

namespace hl {

class World;
enum class OpenStatus;

class SaveNotice : public ComponentBase<SaveNotice> {
  public:
    /// Real seconds the line stays, then the fade.
    static constexpr float kShownSeconds = 8.f;
    static constexpr float kFadeSeconds = 1.f;

    void update() override;

  private:
    float shown_ = 0;
};

/// The line for a save opened with `status`, or "" when there is nothing to tell.
std::string saveNoticeText(OpenStatus status);
/// The line for a save whose writes began to fail during play.
std::string writeFailureNoticeText();
/// Puts `text` on screen for the rest of the notice's time, surviving scene loads.
void showSaveNotice(World& world, const std::string& text);

} // namespace hl
