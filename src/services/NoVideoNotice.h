#pragma once
// Tells the player that no video could be shown for what they asked: child 0 (with its label
// "Text") shows for a few seconds whenever the ad wrapper raises NoVideo, saying why.
#include "platform/core/Component.h"

namespace hatchline {

inline constexpr char kNoVideoText[] = "No video right now, try later";
inline constexpr char kAdsOffText[] = "Ads are off: no videos";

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
