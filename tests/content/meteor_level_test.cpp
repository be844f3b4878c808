// The shipped meteor level played as a player does: its first boss hatches hatchlings that take
// any dino they meet with them, while one meteor strike fells one.
#include <gtest/gtest.h>

#include <memory>

#include "battle/AttackEnemy.h"
#include "battle/EnemyController.h"
#include "battle/Meteor.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;

namespace {

/// The shipped level whose start screen points at the meteor.
size_t meteorLevel(const LevelData& data) {
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (data.levels[i].hint.find("meteor") != std::string::npos) return i;
    // One past the last index stands for "no such level"; SetUp asserts on it before the value is
    // used to pick a scene.
    return data.levels.size();
}

struct MeteorLevel : ::testing::Test {
    std::shared_ptr<const LevelData> data = content_test::shipped();
    // Built from data, so data must stay declared above it: members are initialised in the order
    // they are declared.
    hl::testing::GameDriver game{gameBuildList(data), content_test::pastTheGuideWith(100000)};
    hl::World& world() { return game.world(); }
    Grabber& grab() { return *world().find(names::Grabber)->getComponent<Grabber>(); }

    void SetUp() override {
        const size_t level = meteorLevel(*data);
        ASSERT_LT(level, data->levels.size()) << "a level tells the player to use the meteor";
        // The purchases go into the store before the scene loads, so the level starts with them. A
        // stored 6 for the platform goes with the level 7 dino that a test below expects from it.
        game.store().setInt("isBought", 1);
        game.store().setInt("PlatformUpgrade1", 6);
        game.loadScene(buildIndexOfLevel(*data, static_cast<int>(level)));
        game.stepFrames(2);
        grab().tutCount = 10;
        game.tapObject("FullscreenButton/StartButton");
    }
    /// The first hatchling to walk the path, once it is out of its egg.
    hl::SceneObject* hatchling() {
        // Looks 400 times, 0.05 s apart, so about 20 s of play; if no enemy has come by then the
        // result is null, which both tests assert on.
        for (int i = 0; i < 400; ++i) {
            for (const auto& enemy : grab().trueListEnem)
                if (enemy) {
                    game.stepSeconds(1.5);
                    return enemy.get();
                }
            game.stepSeconds(0.05);
        }
        return nullptr;
    }
};

} // namespace

TEST_F(MeteorLevel, AHatchlingTakesTheDinoItMeetsWithIt) {
    hl::SceneObject* enemy = hatchling();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getComponent<EnemyController>()->eHealth, 10);
    // A handle turns false once its object is gone, so it can be tested after the fight, when a
    // plain pointer would dangle.
    const hl::Handle<hl::SceneObject> foe = enemy->handle();

    game.tapObject("Board/Slot1/Platform");
    game.stepSeconds(0.1);
    game.dragObjects("Board/Slot1/Platform", "StartPoint", 0.3f);
    game.stepSeconds(0.5);
    ASSERT_EQ(grab().trueListCh.size(), 1u) << "a dino marches";
    EXPECT_EQ(grab().trueListCh.front()->getComponent<CharacterManager>()->_Level, 7)
        << "from a raised platform";
    const hl::Handle<hl::SceneObject> dino = grab().trueListCh.front();
    // Stops as soon as either one is gone, or after 30 s. Both checks below therefore pass only if
    // the two vanish within the same 0.1 s step.
    for (int i = 0; i < 300 && foe && dino; ++i)
        game.stepSeconds(0.1);
    EXPECT_FALSE(foe) << "the hatchling fell";
    EXPECT_FALSE(dino) << "and the dino with it";
}

TEST_F(MeteorLevel, OneMeteorStrikeFellsAHatchling) {
    hl::SceneObject* enemy = hatchling();
    ASSERT_NE(enemy, nullptr);
    const hl::Handle<hl::SceneObject> foe = enemy->handle();
    const Meteor& meteor = *world().find("MeteorButton")->getComponent<Meteor>();
    // Waits until the meteor's time has reached its cooldown, for at most 20 s; the enemy must
    // outlive this wait, which the next assertion checks.
    for (int i = 0; i < 400 && meteor._Time < meteor.coolDown; ++i)
        game.stepSeconds(0.05);
    ASSERT_TRUE(foe) << "still on the path when the meteor is charged";
    game.tapObject("MeteorButton");
    game.tapWorld(foe->position()); // it walks less than the blast's radius while the meteor falls
    game.stepSeconds(1);
    // The fall has two stages: 1 s after the tap the object still exists, with its health spent
    // and its place in the enemy list given up, and 1.5 s later it is destroyed.
    ASSERT_TRUE(foe) << "a fallen enemy goes after a while";
    EXPECT_TRUE(grab().trueListEnem.empty() || grab().trueListEnem.front().get() != foe.get())
        << "it left the path";
    EXPECT_LE(foe->child(0)->getComponent<AttackEnemy>()->tempHealth, 0.f) << "one strike";
    game.stepSeconds(1.5);
    EXPECT_FALSE(foe);
}
