// A level's own enemies and start line, as a player meets them: the start screen says what
// the level brings, and its bosses hatch enemies with the level's numbers while the other
// levels keep the file's.
#include <gtest/gtest.h>

#include <memory>

#include "battle/EnemyController.h"
#include "battle/PathFollower.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "platform/ui/Graphic.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;

namespace {

std::shared_ptr<const LevelData> withSwarmOnTheFirstLevel() {
    LevelData data = *content_test::shipped();
    EnemyStats swarm = data.enemies[0];
    swarm.eHealth = 10;
    swarm.speed = -9;
    data.levels[0].enemies = {swarm};
    data.levels[0].hint = "A swarm hatches here";
    for (BossStats& boss : data.levels[0].stages[0].bosses)
        boss.enemyMaxLevel = 1;
    data.levels[1].stages[0].bosses[0].enemyMaxLevel = 1;
    return std::make_shared<const LevelData>(std::move(data));
}

struct Hatched {
    int eHealth = 0;
    float speed = 0;
};

/// Starts the level at build index `index` and returns its first hatched enemy's numbers.
Hatched firstEnemyOf(hl::testing::GameDriver& game, int index, std::string* hint) {
    game.store().setInt("tutControl", 10);
    game.loadScene(index);
    game.stepFrames(2);
    hl::SceneObject* line = game.world().find(names::StartController)->findChild("Hint");
    *hint = line->getComponent<hl::Text>()->text;
    game.world().find(names::Grabber)->getComponent<Grabber>()->tutCount = 10;
    game.tapObject("FullscreenButton/StartButton");
    for (int i = 0; i < 200; ++i) {
        game.stepSeconds(0.1);
        for (hl::SceneObject* enemy : game.world().findAllWithTag(tags::Enemy))
            if (auto* numbers = enemy->getComponent<EnemyController>())
                return {numbers->eHealth, enemy->getComponent<PathFollower>()->speed};
    }
    return {};
}

} // namespace

TEST(LevelEnemiesTest, ALevelsOwnEnemiesAndLineShowInItsSceneOnly) {
    auto data = withSwarmOnTheFirstLevel();
    hl::testing::GameDriver game{gameBuildList(data), content_test::pastTheGuideWith(1000)};
    std::string hint;
    const Hatched swarm = firstEnemyOf(game, buildIndexOfLevel(*data, 0), &hint);
    EXPECT_EQ(hint, "A swarm hatches here");
    EXPECT_EQ(swarm.eHealth, 10);
    EXPECT_FLOAT_EQ(swarm.speed, -9);

    const Hatched usual = firstEnemyOf(game, buildIndexOfLevel(*data, 1), &hint);
    EXPECT_EQ(hint, "Buy eggs, merge twins,\nhatch them on the path");
    EXPECT_EQ(usual.eHealth, data->enemies[0].eHealth);
    EXPECT_FLOAT_EQ(usual.speed, data->enemies[0].speed);

    // Back on the first level after another: its own enemies again, not the other's.
    EXPECT_EQ(firstEnemyOf(game, buildIndexOfLevel(*data, 0), &hint).eHealth, 10);
}
