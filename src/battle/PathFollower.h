#pragma once
// Walks a unit's root along the march path.
#include "platform/core/Component.h"
#include "platform/path/BezierPathComponent.h"

namespace hatchline {

class PathFollower : public hl::ComponentBase<PathFollower> {
  public:
    hl::Handle<hl::BezierPathComponent> battlePath;
    hl::EndOfPath endOfPathInstruction = hl::EndOfPath::Loop;
    /// Distance per second along the path.
    float speed = 5;
    float distanceTravelled = 0;
    /// While set the unit stays where it is.
    bool isPaused = false;

    void visitRefs(hl::RefVisitor& visit) override { visit(battlePath); }
};

} // namespace hatchline
