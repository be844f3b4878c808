#pragma once
// The base's egg, cracking in stages as the base loses health. Child 1 holds the piece
// groups: children 0 to 3 the four stages, child 4 the final burst.
#include "platform/core/Component.h"

namespace hatchline {

class Base;

class EggCrack : public hl::ComponentBase<EggCrack> {
  public:
    /// Skips the first crack stage.
    bool cnt = false;

    /// Breaks the stage that the base's health has fallen into; called on every enemy hit.
    void CrackControl();
    /// Bursts what is left when the base falls.
    void FinalCrack();
    /// Drops and pushes away the pieces of one stage group.
    void AddForce(int index);

  private:
    /// The Base on child 0 of the egg's root object.
    Base* base() const;
};

} // namespace hatchline
