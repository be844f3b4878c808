#pragma once
// A unit's lane trigger: keeps units queued behind one another and starts fights.
#include "platform/core/Component.h"

namespace hatchline {

class Grabber;

class SiraControl : public hl::ComponentBase<SiraControl> {
  public:
    hl::Handle<Grabber> grab;
    hl::Handle<hl::SceneObject> ArkaEnem;
    /// The unit waiting behind this one.
    hl::Handle<hl::SceneObject> ArkaCh;

    void visitRefs(hl::RefVisitor& visit) override { visit(grab, ArkaEnem, ArkaCh); }
};

} // namespace hatchline
