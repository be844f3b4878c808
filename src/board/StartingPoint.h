#pragma once
// The launch point: a dino released on it while it is available goes to the march path.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace hatchline {

class Grabber;

class StartingPoint : public hl::ComponentBase<StartingPoint> {
  public:
    bool cntt = false;
    hl::MaterialPtr startPointMat;
    hl::Handle<Grabber> grab;
    /// A dino may be launched now.
    bool isAvailable = true;

    void visitRefs(hl::RefVisitor& visit) override { visit(grab); }
};

} // namespace hatchline
