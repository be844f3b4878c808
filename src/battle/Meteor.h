#pragma once
// The meteor button: bought once, recharges, and strikes the enemies around an aimed point.
// Child 0 is the purchase overlay (a button, and its price on its child 0).
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace hl {
class Image;
}

namespace hatchline {

class Grabber;

class Meteor : public hl::ComponentBase<Meteor> {
  public:
    hl::Handle<hl::SceneObject> selectedObject;
    float coolDown = 0;
    /// Seconds recharged so far.
    float _Time = 0;
    hl::Handle<hl::Image> meteorImage;
    float radius = 0;
    /// "MeteorArea" and "UI", built when the meteor starts.
    uint32_t layer_mask = 0;
    float meteorPrice = 0;
    /// The next tap aims the strike.
    bool cnt = false;
    bool cont = false;

    void start() override;
    /// Recharge, aiming and the purchase button.
    void update() override;
    void MeteorBuy();
    /// Arms the strike.
    void MeteorSellect();
    /// The ray through the pointer against layer_mask, first hit.
    std::optional<hl::RaycastHit> CastRay() const;
    /// The blast of the meteor copy `meto`.
    void MeteorExplosion(hl::SceneObject& meto);
    void MeteorTutControl() {}
    /// Puts a struck enemy's body back on its layer, and the fight light out, 0.8 s later.
    hl::Routine StruckFlash(hl::Handle<hl::SceneObject> enemy);

    void visitRefs(hl::RefVisitor& visit) override { visit(selectedObject, meteorImage); }

  private:
    /// The hub, found on first use and kept: this runs every frame.
    Grabber* hub() const;
    mutable hl::Handle<Grabber> hub_;
    void strike(hl::Vec3 at);
    void setButtonInteractable(bool interactable);
};

} // namespace hatchline
