#pragma once
// A piece of the player's stack (and the player itself): collects the loose pieces it
// touches into the chain, sways after the player, and can be thrown off or deleted by the
// scene's obstacles and doors. A loose piece's component stays disabled.
#include "platform/core/Component.h"
#include "platform/misc/ParentConstraint.h"

namespace hatchline {

class MainPlatformManager;

class PlatformManager : public hl::ComponentBase<PlatformManager> {
  public:
    /// The source through which the following piece is tied to this one.
    hl::ConstraintSource cs;
    /// Ties a piece inserted after this one in the middle of the chain.
    hl::ConstraintSource cs2;
    hl::Handle<hl::SceneObject> player;
    /// State of the sideways smoothing.
    hl::Vec3 velocity;
    /// Smoothing time of the sideways follow, in seconds.
    float movementTime = 0;
    hl::Handle<MainPlatformManager> mainPlatformManager;
    /// The piece this one collected last.
    hl::Handle<PlatformManager> platformManager;
    float startingY = 0;

    /// Adds `platform` to the chain right after this object.
    void ParentCons(hl::SceneObject& platform);
    /// Throws this piece and all after it off the chain.
    void ThrowPlatforms();
    /// Throws all pieces after this one and destroys this one.
    void ThrowPlatformsForMoneyDoor();
    /// Throws this piece; it lands ahead and can be collected again.
    void ThrowThis();
    /// Removes this piece from the chain and destroys it.
    void DeleteThis();
    /// Removes this piece from the middle of the chain, closing the gap, and destroys it.
    void DeletePlatform();
    /// Unties this piece.
    void DeactivateParentConstraint();

    void awake() override;
    void update() override;
    void onTriggerEnter(hl::Collider& other) override;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(cs.sourceTransform, cs2.sourceTransform, player, mainPlatformManager, platformManager);
    }

  private:
    bool isPlayer() const;
    /// Takes the entry at `index` out of the chain; its successor follows its predecessor.
    void unlinkAt(int index);
    void resetMovementTimes();
    hl::Routine ScalePulse();
};

} // namespace hatchline
