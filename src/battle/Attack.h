#pragma once
// A dino's side of a fight: one hit a second against its opponent, paying money per hit.
#include "platform/core/Component.h"

namespace hatchline {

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

    void visitRefs(hl::RefVisitor& visit) override {
        visit(currentEnemy, enemyHealth, _gameDesignManager, grab, mny, stage, startingPt, ourCh, level71,
              level72);
    }
};

} // namespace hatchline
