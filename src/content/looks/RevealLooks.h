#pragma once
// The new card's reveal goes away by itself after a few seconds, or at the player's next tap,
// whichever part of the game showed it.
#include "platform/core/Component.h"

namespace hatchline {

class RevealTimeout : public hl::ComponentBase<RevealTimeout> {
  public:
    /// Real seconds it stays up (the game runs slowed while a card is revealed).
    float seconds = 3;
    /// A tap this soon after it shows still belongs to what brought it up.
    float tapAfter = 0.4f;
    void onEnable() override;
    void update() override;

  private:
    double shownAt_ = 0;
};

} // namespace hatchline
