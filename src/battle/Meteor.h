#pragma once
// The meteor button: bought once, recharges, and strikes the enemies around an aimed point.
#include <cstdint>

#include "platform/core/Component.h"

namespace hl {
class Image;
}

namespace hatchline {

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

    void visitRefs(hl::RefVisitor& visit) override { visit(selectedObject, meteorImage); }
};

} // namespace hatchline
