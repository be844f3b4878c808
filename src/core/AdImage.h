#pragma once
// The two price-tag icons: pay by watching a rewarded ad, or pay with money.
#include "core/Singleton.h"
#include "platform/render/DrawList.h"

namespace hatchline {

class AdImage : public hl::ComponentBase<AdImage, Singleton<AdImage>> {
  public:
    // No video icon among the built-in shapes yet; the arrow reads as "play".
    hl::SpriteShape adSprite = hl::SpriteShape::Arrow;
    hl::SpriteShape coinSprite = hl::SpriteShape::Coin;
};

} // namespace hatchline
