#pragma once
// The numbers of a dino, on the root of every dino: level, attack, health and its platform.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace hl {
class Collider;
}

namespace hatchline {

class CharacterManager : public hl::ComponentBase<CharacterManager> {
  public:
    /// Maximum health.
    int _Health = 0;
    /// Damage per hit and basis of the money earned per hit.
    int _Attack = 0;
    /// Position of this dino's template in Grabber._Characters.
    int _Index = 0;
    /// _Index + 1.
    int _Level = 0;
    int minAttackMoney = 0;
    int maxAttackMoney = 0;
    /// The platform object this dino stands on while on the board.
    hl::Handle<hl::SceneObject> currentPlatform;
    /// Collider state and position that DragDelay applies.
    bool enb = false;
    hl::Vec3 pos;

    /// Shows the dino again at the standing point of its platform.
    void GoBoard();
    /// Stores the collider state and position and applies both 0.01 s later.
    void SetColliderAndPos(bool enb, float x, float y, float z);
    void DragDelay();

    /// Normalises the money range.
    void start() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(currentPlatform); }

  private:
    /// The root's own collider (the pick-up ray's target), if any.
    hl::Collider* rootCollider() const;
};

} // namespace hatchline
