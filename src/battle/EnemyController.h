#pragma once
// An ordinary enemy's numbers, on its root; it damages the base it walks into.
#include "platform/core/Component.h"

namespace hl {
class Image;
}

namespace hatchline {

class Grabber;

class EnemyController : public hl::ComponentBase<EnemyController> {
  public:
    int eHealth = 0;
    int eAttack = 0;
    int eLevel = 1;
    /// Health taken from the base on arrival.
    float baseDamage = 0;
    /// The red flash over the screen.
    hl::Handle<hl::SceneObject> blur;
    /// The base health bar's trailing fill.
    hl::Handle<hl::Image> ourHealth2;
    hl::Handle<Grabber> grab;

    void start() override;
    void onTriggerEnter(hl::Collider& other) override;
    /// The hit flash of a tower shot.
    void SetLayer();
    hl::Routine SetLayerRoutine();

    void visitRefs(hl::RefVisitor& visit) override { visit(blur, ourHealth2, grab); }

  private:
    void hitBase(hl::Collider& base);
};

} // namespace hatchline
