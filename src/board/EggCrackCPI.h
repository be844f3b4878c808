#pragma once
// The shell of a dino's or an enemy's egg: child 0 the whole shell, child 1 its pieces,
// child 2 a part hidden when it bursts.
#include "platform/core/Component.h"

namespace hatchline {

class EggCrackCPI : public hl::ComponentBase<EggCrackCPI> {};

} // namespace hatchline
