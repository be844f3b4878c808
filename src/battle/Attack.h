#pragma once
// A dino's side of a fight: one hit a second against its opponent, paying money per hit.
#include "platform/core/Component.h"

namespace hatchline {

class AttackEnemy;
class GameDesignManager;
class Grabber;
class MoneyManager;
class StageControl;

class Attack : public hl::ComponentBase<Attack> {
  public:
    bool _Attack = false;
    hl::Handle<hl::SceneObject> currentEnemy;
    /// Remaining health, loaded from CharacterManager._Health when the first fight starts.
    float tempHealth = 1;
    hl::Handle<hl::SceneObject> enemyHealth;
    bool isAttacked = false;
    hl::Handle<GameDesignManager> _gameDesignManager;
    hl::Handle<Grabber> grab;
    hl::Handle<MoneyManager> mny;
    hl::Handle<StageControl> stage;
    hl::Handle<hl::SceneObject> startingPt;
    hl::Handle<hl::SceneObject> ourCh;
    hl::Handle<hl::SceneObject> level71;
    hl::Handle<hl::SceneObject> level72;
    /// A fight is running; such a dino cannot be picked up.
    bool cnt = false;
    bool attackBoss = false;

    void start() override;
    /// The fight step.
    void update() override;
    /// One hit on the opponent, every second of a fight.
    void Attackk();

    /// The opponent's fight half (on its model), if it still exists.
    AttackEnemy* opponent() const;

    void visitRefs(hl::RefVisitor& visit) override {
        visit(currentEnemy, enemyHealth, _gameDesignManager, grab, mny, stage, startingPt, ourCh, level71,
              level72);
    }

  private:
    void enemyFell(hl::SceneObject& enemy);
    void lastBossFell(hl::SceneObject& boss);
    void stageBossFell(hl::SceneObject& boss);
    bool ofCurrentStage(const StageControl& stages, hl::SceneObject& boss) const;
    void leaveFallenBoss();
    void moveLaunchPoint(hl::SceneObject& boss);
    hl::SceneObject* root() const { return object().parent(); }
};

} // namespace hatchline
