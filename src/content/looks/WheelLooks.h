#pragma once
// Looks of the wheel of fortune: sector labels that stay upright while the disc turns, and a
// claim button that names the multiplier it would pay.
#include "platform/core/Component.h"

namespace hatchline {

class Carkifelek;

/// Keeps its interface element upright on screen whatever its parents turn.
class KeepUpright : public hl::ComponentBase<KeepUpright> {
  public:
    void lateUpdate() override;
};

/// Writes what the claim button pays into its text: "×3" under the pointer, or the free egg.
class ClaimCaption : public hl::ComponentBase<ClaimCaption> {
  public:
    hl::Handle<Carkifelek> wheel;
    void update() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(wheel); }
};

} // namespace hatchline
