#pragma once
// A tower's projectile: flies to an enemy's "WeaponHitRef", deals the tower's attack power,
// pays for the hit and may kill the enemy. A dragon projectile stays stuck in it a while.
#include "platform/core/Component.h"

namespace hatchline {

class GameDesignManager;
class Grabber;
class MoneyManager;

class Weapon : public hl::ComponentBase<Weapon> {
  public:
    /// Where a projectile that lost its target looks for another.
    float Radius = 20;
    float Speed = 100;
    hl::Handle<hl::SceneObject> Target;
    /// Nothing happens until a target is given.
    bool _lock = true;
    hl::Handle<GameDesignManager> _gameDesignManager;
    hl::Handle<MoneyManager> mny;
    hl::Handle<Grabber> grab;
    int _Attack = 0;
    bool _isEjderha = false;
    bool isFinished = false;

    void start() override;
    void update() override;
    void GoToTarget(hl::SceneObject* target, int _att, bool isEjder);
    /// Deals the hit on the target's enemy.
    void Attackk();

    void visitRefs(hl::RefVisitor& visit) override { visit(Target, _gameDesignManager, mny, grab); }

  private:
    void hit(hl::SceneObject& target);
    void kill(hl::SceneObject& enemy);
};

} // namespace hatchline
