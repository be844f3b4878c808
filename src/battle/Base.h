#pragma once
// The player's base: worn down by enemies that reach it; its fall fails the level.
#include "platform/core/Component.h"

namespace hl {
class Image;
}

namespace hatchline {

class Grabber;
class UIManager;

class Base : public hl::ComponentBase<Base> {
  public:
    hl::Handle<hl::Image> baseHealthIm;
    float baseHealth = 0;
    /// Remaining health; starts at baseHealth.
    float tempHealth = 0;
    hl::Handle<Grabber> grab;
    hl::Handle<UIManager> uiman;
    hl::Handle<hl::SceneObject> ourCh;
    bool cnt = false;
    bool cont = false;

    void start() override;
    /// The damage look and the fall check.
    void update() override;
    /// Reports the failure 1.5 s later.
    hl::Routine Delay();

    void visitRefs(hl::RefVisitor& visit) override { visit(baseHealthIm, grab, uiman, ourCh); }

  private:
    void showDamage();
    void fall();
};

} // namespace hatchline
