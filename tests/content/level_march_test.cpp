// The level scene played as a player does: eggs launched from every platform hatch and march
// along the path, twins laid together merge, the buy button buys.
#include <gtest/gtest.h>

#include <memory>

#include "battle/PathFollower.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiLayout.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;
using content_test::shipped;
using content_test::withMoney;

namespace {

constexpr int kSlots = 8;

struct LevelPlay : ::testing::Test {
    hl::testing::GameDriver game{gameBuildList(shipped()), withMoney(10000)};
    void SetUp() override { load(); }
    /// Loads the level and starts it as a player past the guide does.
    void load() {
        game.store().setInt("tutControl", 10);
        game.loadScene(1);
        game.stepFrames(2);
        grab().tutCount = 10;
        game.tapObject("FullscreenButton/StartButton");
        game.stepSeconds(0.2);
    }
    hl::World& world() { return game.world(); }
    Grabber& grab() { return *world().find(names::Grabber)->getComponent<Grabber>(); }
    BuyDino& buy() { return *world().find(names::BuyDino)->getComponent<BuyDino>(); }
    static std::string platformPath(int slot) { return "Board/Slot" + std::to_string(slot) + "/Platform"; }
    hl::SceneObject& platform(int slot) {
        return *world().find(names::Board)->findChild("Slot" + std::to_string(slot) + "/Platform");
    }
    /// Reloads the level with every slot of the board bought.
    void openEverySlot() {
        for (int slot = 1; slot <= kSlots - 2; ++slot)
            game.store().setInt("slotOpen" + std::to_string(slot), 1);
        load();
    }
    hl::SceneObject* dinoOn(int slot) {
        for (hl::SceneObject* dino : world().findAllWithTag(tags::drag))
            if (dino->getComponent<CharacterManager>()->currentPlatform == &platform(slot)) return dino;
        return nullptr;
    }
    hl::SceneObject& launchPoint() { return *world().findWithTag(tags::StartPoint); }
};

} // namespace

TEST_F(LevelPlay, AnEggDraggedOntoTheLaunchPointFromEveryPlatformHatchesAndMarches) {
    openEverySlot();
    ASSERT_EQ(buy()._Platforms.size(), static_cast<std::size_t>(kSlots));
    int marched = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        game.tapObject(platformPath(slot));
        game.stepSeconds(0.1);
        hl::SceneObject* egg = dinoOn(slot);
        ASSERT_NE(egg, nullptr) << "an egg stands on the platform";
        hl::Handle<hl::SceneObject> dino = egg->handle();

        game.dragObjects(platformPath(slot), "StartPoint", 0.5f);
        game.stepSeconds(0.1);
        ASSERT_TRUE(dino);
        EXPECT_EQ(dino->tag, tags::Untagged) << "launched";
        EXPECT_TRUE(platform(slot).getComponent<Platformss>()->isEmpty);
        ASSERT_FALSE(grab().trueListCh.empty());
        EXPECT_EQ(grab().trueListCh.back(), dino);
        auto& walker = *dino->getComponent<PathFollower>();
        float joined = walker.distanceTravelled;
        EXPECT_LT(hl::distance(dino->position(), launchPoint().position()), 3.f)
            << "joins where it was let go";

        // Walks off along the path, at the battle's pace, until the launch point takes the next dino.
        walker.speed = 15;
        game.stepSeconds(1);
        EXPECT_GT(walker.distanceTravelled, joined + 1.f);
        ++marched;
        for (int i = 0; i < 30 && !launchPoint().getComponent<StartingPoint>()->isAvailable; ++i)
            game.stepSeconds(0.5);
        ASSERT_TRUE(launchPoint().getComponent<StartingPoint>()->isAvailable);
    }
    // Allies that reach the boss fight it and may fall, so the list is not a count of launches.
    EXPECT_EQ(marched, kSlots);
}

TEST_F(LevelPlay, TwoEggsOfALevelLaidTogetherMerge) {
    game.tapObject(platformPath(1));
    game.tapObject(platformPath(2));
    game.stepSeconds(0.1);
    ASSERT_NE(dinoOn(1), nullptr);
    ASSERT_NE(dinoOn(2), nullptr);
    game.dragObjects(platformPath(2), platformPath(1), 0.5f);
    game.stepSeconds(0.2);
    EXPECT_EQ(dinoOn(2), nullptr);
    EXPECT_TRUE(platform(2).getComponent<Platformss>()->isEmpty);
    hl::SceneObject* merged = dinoOn(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name, names::dinoName(2));
    EXPECT_EQ(merged->getComponent<CharacterManager>()->_Level, 2);
}

TEST_F(LevelPlay, TheBuyButtonPutsAnEggOnTheFirstPlatform) {
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(hl::screenRectOf(buy().object(), x, y, w, h));
    float before = game.store().getFloat("Money", 0);
    game.tap({x + w / 2, y + h / 2});
    game.stepFrames(1);
    ASSERT_NE(dinoOn(1), nullptr);
    EXPECT_FLOAT_EQ(game.store().getFloat("Money", 0), before - buy().buyPrice);
}

// A hatched shell's pieces come down on the field's ground near the launch point and lie still
// there, asleep, until the shell is put away: the dinos hatched after it march through them
// without carrying or shoving them.
TEST_F(LevelPlay, AHatchedShellsPiecesComeToRestOnTheGround) {
    openEverySlot();
    hl::SceneObject* shell = nullptr;
    double hatched = 0;
    auto& launch = *launchPoint().getComponent<StartingPoint>();
    for (int slot = 1; slot <= kSlots && world().time().time < hatched + 2; ++slot) {
        game.tapObject(platformPath(slot));
        game.stepSeconds(0.1);
        hl::SceneObject* egg = dinoOn(slot);
        ASSERT_NE(egg, nullptr);
        if (!shell) shell = egg->child(dino_layout::kEggShell);
        game.dragObjects(platformPath(slot), "StartPoint", 0.5f);
        if (hatched == 0) hatched = world().time().time;
        for (int i = 0; i < 20 && !launch.isAvailable; ++i)
            game.stepSeconds(0.05);
    }
    game.stepSeconds(hatched + 2.7 - world().time().time);
    ASSERT_TRUE(shell->activeSelf()) << "the pieces lie for 3 s";
    const auto pieces = shell->child(dino_layout::kPieces)->getComponentsInChildren<hl::Rigidbody>();
    ASSERT_FALSE(pieces.empty());
    for (hl::Rigidbody* piece : pieces) {
        SCOPED_TRACE(piece->object().name);
        const hl::Vec3 at = piece->object().position();
        EXPECT_TRUE(piece->isSleeping());
        EXPECT_TRUE(piece->touchedGround());
        EXPECT_NEAR(at.y, 0, 0.3f) << "on the grass";
        EXPECT_LT(hl::distance(at, launchPoint().position()), 8.f);
    }
}
