#pragma once
// An enemy's or a boss's side of a fight, on its model: one hit a second against the ally.
#include "platform/core/Component.h"

namespace hatchline {

class Grabber;

class AttackEnemy : public hl::ComponentBase<AttackEnemy> {
  public:
    /// The root of the ally being fought.
    hl::Handle<hl::SceneObject> currentAlly;
    hl::Handle<hl::SceneObject> allyHealth;
    /// Health loaded for a fight; the meteor sets it too, so its damage is kept.
    bool isAttacked = false;
    /// Remaining health.
    float tempHealth = 1;
    hl::Handle<Grabber> grab;
    /// A fight is running: EnemyAttack is scheduled.
    bool cnt = false;

    void start() override;
    void update() override;
    void EnemyAttack();

    /// Maximum health: Boss.bHealth for a boss, else EnemyController.eHealth of the root.
    float maxHealth() const;
    /// The owner is a boss: the model's parent is tagged "Boss".
    bool isBoss() const;

    void visitRefs(hl::RefVisitor& visit) override { visit(currentAlly, allyHealth, grab); }

  private:
    void allyFell(hl::SceneObject& ally);
    /// Another living ally whose fight is with this unit.
    hl::SceneObject* nextAllyOnMe(const hl::SceneObject& fallen) const;
};

} // namespace hatchline
