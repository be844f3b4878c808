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

    void start() override;
    /// Walks on when the marker it waits at went without a leave call (its unit felled by a
    /// meteor or a tower, destroyed, or hidden): the engine drops such contacts silently.
    void fixedUpdate() override;
    void onTriggerEnter(hl::Collider& other) override;
    void onTriggerStay(hl::Collider& other) override;
    void onTriggerExit(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override { visit(grab, ArkaEnem, ArkaCh, waitingOn, stoppedAt_); }

  private:
    /// The lane marker this unit stopped at, while it stands there.
    hl::Handle<hl::SceneObject> stoppedAt_;
    bool stopped_ = false;

    void stopAt(hl::SceneObject& marker);
    /// The unit is in a fight, which lets it go itself when it ends.
    bool fighting() const;
    /// The ally whose "RayLayer" this trigger rests on (this unit waits on it).
    hl::Handle<hl::SceneObject> waitingOn;

    /// The guard every contact passes first.
    bool ignores(const hl::SceneObject& other) const;
    /// Rule one: a unit's "RayLayer" ahead, an ally's rear or an enemy to fight.
    bool meetsRayLayer(const hl::SceneObject& other) const;
    void fightEnemy(hl::SceneObject& self, hl::SceneObject& enemy, bool firstContact);
    /// An ally waiting behind an enemy's rear that waits on this very ally: the two met back to
    /// front (one stepped into the other) and would wait on each other for good.
    static bool waitsOnMe(const hl::SceneObject& enemy, const hl::SceneObject& self);
    void fightBoss(hl::SceneObject& self, hl::SceneObject& boss);
};

} // namespace hatchline
