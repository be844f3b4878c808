#pragma once
// The hero, on its model: stands at a base, walks behind the allies to the next stage.
#include "platform/core/Component.h"

namespace hatchline {

class StageControl;

class OurCharacter : public hl::ComponentBase<OurCharacter> {
  public:
    hl::Handle<StageControl> stg;
    /// Held up behind an ally.
    bool onTrig = false;
    /// Standing at a base.
    bool onBase = true;

    void start() override;
    /// Walks on when the ally it waits behind is gone without its trigger leaving.
    void update() override;
    void onTriggerEnter(hl::Collider& other) override;
    void onTriggerExit(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override { visit(stg); }

  private:
    hl::Routine walkOn();
    /// The rear trigger the hero waits behind.
    hl::Handle<hl::SceneObject> heldBy_;
    bool leaving_ = false;
};

} // namespace hatchline
