#pragma once
// A stage's boss: hatches enemies of random level down the march path.
#include "platform/core/Component.h"

namespace hatchline {

class GameDesignManager;
class Grabber;
class UIManager;
class StageControl;

class Boss : public hl::ComponentBase<Boss> {
  public:
    int bHealth = 0;
    int bAttack = 0;
    /// Enemies are drawn from levels 1 to this (at most 7).
    int enemyMaxLevel = 0;
    int bLevel = 1;
    int enemyCount = 6;
    /// Seconds before the first spawn check.
    float enemySpawnTime = 0;
    /// An ally is fighting the boss; nothing spawns meanwhile.
    bool isAttacked = false;
    int instantiatedEnemyCount = 0;
    /// Seconds added to the spawn wait after every spawn.
    int _Delayt = 0;
    hl::Handle<GameDesignManager> _gameDesignManager;
    /// The current wait between spawn checks; starts at enemySpawnTime.
    float _Counter = 0;
    hl::Handle<Grabber> grab;
    hl::Handle<UIManager> uiman;
    hl::Handle<StageControl> stage;
    bool cnt = false;
    hl::Handle<hl::SceneObject> tempEnem;

    void awake() override;
    void start() override;
    /// The last-boss check.
    void update() override;
    /// One spawn cycle; each cycle starts the next on this boss.
    hl::Routine EnemySpawnn();
    /// Shows the spawned enemy 1 s later and breaks its egg.
    hl::Routine CrackEgg(hl::Handle<hl::SceneObject> egg, hl::Handle<hl::SceneObject> enemy);

    void visitRefs(hl::RefVisitor& visit) override {
        visit(_gameDesignManager, grab, uiman, stage, tempEnem);
    }

  private:
    void spawnEnemy(hl::SceneObject& spawnPoint);
    hl::RoutineId spawning_ = 0;
};

} // namespace hatchline
