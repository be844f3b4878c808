#pragma once
// The launch point: a dino released on it while it is available goes to the march path. It
// turns unavailable (grey, trigger off) while the last launched ally or the first enemy is
// near, so that launches are spaced out.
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
    /// Launches are spaced out: nothing is launched while the newest ally is nearer than
    /// `spacing` or the first enemy nearer than `enemyReach`. A level sets the reach to fit its
    /// stages, so the enemy that greys the point walks near it in plain view.
    float spacing = 40.f;
    float enemyReach = 40.f;

    void start() override;
    /// The availability check.
    void fixedUpdate() override;
    /// Greys out and refuses launches while the trigger is off.
    void ColorControl();
    void onTriggerEnter(hl::Collider& other) override;
    void onTriggerExit(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override { visit(grab); }

  private:
    void setColor(hl::Color color);
    /// Off (grey) when a unit within the spacing distance blocks the launch point.
    bool blocked() const;
};

} // namespace hatchline
