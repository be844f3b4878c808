#pragma once
// A tower's shooter: every few seconds it looks for the nearest enemy in its radius, turns to
// it and fires a projectile from its child "ref". Child 1 carries its animator.
#include "platform/core/Component.h"

namespace hatchline {

class GameDesignManager;
class Grabber;

class TowerAttacker : public hl::ComponentBase<TowerAttacker> {
  public:
    /// The projectile resting on the shooter; hidden while a shot is in flight.
    hl::Handle<hl::SceneObject> _Spear;
    int _Attack = 10;
    float Radius = 20;
    float TowerAtacckerShootDelay = 2;
    bool isEjderha = false;
    hl::Handle<Grabber> _grabber;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// The "WeaponHitRef" of the enemy aimed at.
    hl::Handle<hl::SceneObject> Target;

    /// Takes the tower's numbers for the level this shooter belongs to.
    void start() override;
    void update() override;
    /// One search, every TowerAtacckerShootDelay seconds.
    void CreateWeapon();
    /// The nearest "Enemy"-tagged collider's "WeaponHitRef" within Radius, or null.
    hl::SceneObject* GetEnemyInRadius() const;
    void ChangeRotation(hl::SceneObject& target);
    hl::Routine Shoot();

    void visitRefs(hl::RefVisitor& visit) override { visit(_Spear, _grabber, _gameDesignManager, Target); }
};

/// The nearest object tagged "Enemy" with a collider within `radius` of `centre` (later finds
/// win ties), as its child "WeaponHitRef"; null when there is none.
hl::SceneObject* enemyHitRefInRadius(hl::World& world, hl::Vec3 centre, float radius);

} // namespace hatchline
