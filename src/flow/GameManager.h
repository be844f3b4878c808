#pragma once
// Three advertising switches set by the scene; no part reads them.
#include "core/Singleton.h"

namespace hatchline {

class GameManager : public hl::ComponentBase<GameManager, Singleton<GameManager>> {
  public:
    bool bannerAds = true;
    bool intAds = true;
    bool rvAds = true;
};

} // namespace hatchline
