#pragma once
// A player on the battle: a level scene built from the shipped data with the numbers a test
// sets, the start button pressed, eggs bought and launched through the screen, and the looks
// a player reads off the units (their "Control" state, their bars, the money).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/Attack.h"
#include "battle/AttackEnemy.h"
#include "battle/Base.h"
#include "battle/Boss.h"
#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "support/GameDriver.h"

namespace hatchline::testing {

struct BattleSetup {
    int stages = 1;
    BossStats boss{400, 10, 1, 10000, 2}; // spawns nothing unless a test asks for it
    /// Overrides the level-1 enemy.
    int enemyHealth = 30, enemyAttack = 6;
    float enemyBaseDamage = 10, enemySpeed = -4;
    float baseHealth = 100;
    float moneyPerAttack = 1;
    float money = 1000;
    /// Tower slots of the level.
    std::vector<TowerSpot> towers;
    /// The screen in pixels.
    int width = 540, height = 960;
};

class BattlePlay {
  public:
    explicit BattlePlay(BattleSetup setup = {});

    hl::testing::GameDriver& game() { return *game_; }
    hl::World& world() { return game_->world(); }
    Grabber& grab();
    StageControl& stages();
    Boss& boss(int stage = 0);
    Base& base();
    const hl::BezierPathComponent& path();
    float money();

    /// Taps the start button.
    void start();
    /// Steps frames until `done` holds or `seconds` of game time have passed; returns `done()`.
    bool until(const std::function<bool()>& done, double seconds = 20);
    /// Buys an egg on platform `slot` and drags it onto the launch point; steps until its lane
    /// triggers are on. The launched dino, or an empty handle.
    hl::Handle<hl::SceneObject> launch(int slot = 1);
    /// An enemy of `level` walking down the path from `distance`, as a boss sends one.
    hl::SceneObject& enemyAt(int level, float distance);
    /// Distance along the path of the launch point.
    float launchDistance();

    static int control(const hl::SceneObject* unitRoot);
    static Attack* fightOf(const hl::SceneObject* ally);
    static AttackEnemy* fightOfEnemy(const hl::SceneObject* enemy);
    static PathFollower* walker(const hl::SceneObject* unitRoot);
    /// The texts of the money labels floating now.
    static std::set<std::string> moneyLabels(hl::World& world);

  private:
    std::shared_ptr<const LevelData> data_;
    std::unique_ptr<hl::testing::GameDriver> game_;
};

} // namespace hatchline::testing
