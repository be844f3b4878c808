#pragma once
// Tells the player that no video could be shown for what they asked: child 0 shows for a few
// seconds whenever the ad wrapper raises NoVideo.
#include "platform/core/Component.h"

namespace hatchline {

class NoVideoNotice : public hl::ComponentBase<NoVideoNotice> {
  public:
    /// Seconds of play the notice stays (a pause does not count).
    float shownSeconds = 2.5f;

    void awake() override;
    void Show();

  private:
    hl::Routine hideLater(unsigned shownCount);
    unsigned shownCount_ = 0;
};

} // namespace hatchline
