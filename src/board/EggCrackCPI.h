#pragma once
// The shell of a dino's or an enemy's egg: child 0 the whole shell, child 1 its pieces,
// child 2 a part hidden when it bursts.
#include "platform/core/Component.h"

namespace hatchline {

class EggCrackCPI : public hl::ComponentBase<EggCrackCPI> {
  public:
    /// Bursts the shell.
    void Crack();
    /// Swaps the whole shell for its pieces, blows them apart, and puts the shell away 3 s later.
    hl::Routine Helper();
};

} // namespace hatchline
