// The level scene as the game finds it: the names, tags and children it looks up, the board of
// eight platforms with two open, the input mode from the device, and a board a player can use.
#include <gtest/gtest.h>

#include <memory>

#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "services/GameDesignManager.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;
using content_test::shipped;
using content_test::withMoney;

namespace {

// Each test gets its own driver over the whole build list and loads the scene it needs, so nothing
// carries over from one test to the next.
struct LevelSceneTest : ::testing::Test {
    hl::testing::GameDriver game{gameBuildList(shipped())};
    hl::World& world() { return game.world(); }
};

} // namespace

// Loads every scene and tells its kind by what is in it: a fight level has the Grabber, a bonus
// run has the PlayerRoot, and the loader has no Grabber but a LevelManager.
TEST_F(LevelSceneTest, BuildListIsTheLoaderThenTheLevelsWithTheBonusRunBetween) {
    const auto data = shipped();
    const int every = data->bonus.every;
    // The run count below divides by every - 1, so a value of 1 must stop the test here.
    ASSERT_GT(every, 1);
    // Each run follows every - 1 levels, and taking one level off first keeps a run from closing
    // the list. With every = 5 and 9 levels there are 8 / 4 = 2 runs at indices 5 and 10, and 12
    // scenes with the loader. With 8 levels, 7 / 4 leaves one run, and index 9 is a level.
    const int runs = static_cast<int>(data->levels.size() - 1) / (every - 1);
    EXPECT_EQ(world().sceneCount(), 1 + static_cast<int>(data->levels.size()) + runs);
    game.loadScene(kLoaderSceneIndex);
    EXPECT_NE(world().find("LevelManager"), nullptr);
    EXPECT_EQ(world().find(names::Grabber), nullptr);
    int level = 0;
    for (int index = 1; index < world().sceneCount(); ++index) {
        game.loadScene(index);
        const bool run = index % every == 0;
        EXPECT_EQ(world().find(names::Grabber) != nullptr, !run) << "scene " << index;
        EXPECT_EQ(world().find("PlayerRoot") != nullptr, run) << "scene " << index;
        if (!run) {
            // level counts fight scenes only, from 0, so this checks that buildIndexOfLevel skips
            // the loader and the runs. With every = 5, level 4 is at index 6.
            EXPECT_EQ(buildIndexOfLevel(*data, level++), index);
        }
    }
    EXPECT_EQ(level, static_cast<int>(data->levels.size())) << "the list ends with a fight level";
}

// Uses EXPECT throughout the loops, so a single run reports each name, tag or path that is absent.
// The strings must match exactly, including the " (1)" endings on the fail screen.
TEST_F(LevelSceneTest, EveryNameAndTagTheGameLooksUpIsThere) {
    game.loadScene(1);
    for (const char* name :
         {names::Grabber, names::GameDesignManager, names::BuyDino, names::TutorialManager,
          names::UpgradeSlots, names::UpgradeButtons, names::MoneyUI, names::Stages, names::BattlePath,
          names::Board, names::CardButton, names::CardOpen, names::CardPanel, names::CardStart,
          names::LevelBar, names::StartController, names::SuccVFX})
        EXPECT_NE(world().find(name), nullptr) << name;
    for (const char* tag : {tags::StartPoint, tags::Canvas, tags::Board, tags::MainCamera})
        EXPECT_NE(world().findWithTag(tag), nullptr) << tag;

    hl::SceneObject* canvas = world().findWithTag(tags::Canvas);
    for (const char* path : {"LevelBar", "FullscreenButton/StartButton", "FullscreenSuccess/FullscreenButton",
                             "FullscreenSuccess/CoinValue", "FullscreenSuccess/Total/TotalMoney",
                             "FullscreenFail/FullscreenButton", "FullscreenFail/CoinValue (1)",
                             "FullscreenFail/Total/TotalMoney (1)"})
        EXPECT_NE(canvas->findChild(path), nullptr) << path;
    // The two result panels must exist from the start but be inactive, so that neither covers a
    // level that is still being played.
    EXPECT_FALSE(canvas->findChild("FullscreenSuccess")->activeSelf());
    EXPECT_FALSE(canvas->findChild("FullscreenFail")->activeSelf());
    hl::SceneObject* lines = world().find(names::UpgradeButtons);
    for (const char* line : {"Upgrade1", "Upgrade2", "Upgrade3", "Upgrade4"})
        for (const char* part : {"Image", "Level", "Money", "MoneyAmount"})
            EXPECT_NE(lines->findChild(std::string(line) + "/" + part), nullptr) << line << "/" << part;
    EXPECT_NE(world().findWithTag(tags::StartPoint)->findChild(children::RotationFixer), nullptr);
}

// Holders are the board's children 0 to 7 in platform order, so child i carries platformID i + 1.
// The platform must be the holder's first child, since it is reached by index and not by name.
TEST_F(LevelSceneTest, BoardHasPlatformsOneToEightWithTheFirstTwoOpen) {
    game.loadScene(1);
    hl::SceneObject* board = world().findWithTag(tags::Board);
    ASSERT_EQ(board->childCount(), 9) << "eight slot holders and a last child that is not one";
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        hl::SceneObject& holder = *board->child(i);
        hl::SceneObject& platform = *holder.child(0);
        EXPECT_EQ(platform.name, children::Platform);
        EXPECT_EQ(platform.tag, tags::Platforms);
        ASSERT_NE(platform.getComponent<Platformss>(), nullptr);
        EXPECT_EQ(platform.getComponent<Platformss>()->platformID, i + 1);
        EXPECT_EQ(platform.activeSelf(), i < 2);
        for (const char* child : {"BuyEggPrice", "UpgradeSlotPrice/Level", "Cube", "FreeText"})
            EXPECT_NE(platform.findChild(child), nullptr) << child;
        // The price sprite is reached by position, as the first child of the first child of
        // BuyEggPrice, so putting another child in front of it breaks this lookup.
        EXPECT_NE(platform.findChild("BuyEggPrice")->child(0)->child(0)->getComponent<hl::SpriteRenderer>(),
                  nullptr);
        for (const char* child : {"Dinosaurs", "UpgradeVFX"})
            EXPECT_NE(holder.findChild(child), nullptr);
        // Only the six holders that start closed have a Buy child; the first two have nothing to
        // buy.
        EXPECT_EQ(holder.findChild("Buy") != nullptr, i >= 2);
    }
    // All eight platforms carry the tag but only two are found, because the search by tag skips
    // inactive objects. Code that looks platforms up this way sees the open ones only.
    EXPECT_EQ(world().findAllWithTag(tags::Platforms).size(), 2u);
}

// The platform is set before the load, and the scene is loaded again for each case, so the flag is
// read from a scene built for that device.
TEST_F(LevelSceneTest, InputModeFollowsTheDevice) {
    struct Case {
        hl::RuntimePlatform platform;
        bool touches;
    };
    for (Case c : {Case{hl::RuntimePlatform::Desktop, false}, Case{hl::RuntimePlatform::Android, true},
                   Case{hl::RuntimePlatform::IPhone, true}}) {
        hl::Services::of(world()).setPlatform(c.platform);
        game.loadScene(1);
        EXPECT_EQ(world().find(names::GameDesignManager)->getComponent<GameDesignManager>()->isSimulatorView,
                  c.touches);
    }
}

// Checks that the launch point and the board keep apart on screen. With y counted from the bottom,
// a screen 900 high needs the launch point above 360 and both open platforms below 300.
TEST_F(LevelSceneTest, TheLaunchPointSitsWhereACarriedEggIsHeldLow) {
    game.loadScene(1);
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.2);
    std::optional<hl::Vec2> launch = game.screenPointOf("StartPoint");
    ASSERT_TRUE(launch);
    // Above 40 % of the screen height a carried dino is held at 0.25, on the ground plane.
    EXPECT_GT(launch->y, 0.4f * static_cast<float>(world().screenHeight()));
    // The board fills the lower part of the screen, below the launch point.
    for (const char* slot : {"Board/Slot1/Platform", "Board/Slot2/Platform"}) {
        std::optional<hl::Vec2> at = game.screenPointOf(slot);
        ASSERT_TRUE(at) << slot;
        EXPECT_LT(at->y, static_cast<float>(world().screenHeight()) / 3) << slot;
    }
}

namespace {

/// A player past the guide taps the start screen; the board rises 0.1 s later.
void startPlay(hl::testing::GameDriver& game) {
    // The count is set before the tap so that play begins with the guide already behind the
    // player. The level must be loaded by then, or there is no Grabber to find.
    game.world().find(names::Grabber)->getComponent<Grabber>()->tutCount = 10;
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.2);
}

} // namespace

// Buys and launches an egg from each of the two open platforms in turn, as a player would: tap the
// platform, find the egg, wait for the launch point, then drag.
TEST(LevelScenePlayTest, EggsBoughtOnPlatformsStandThereAndReachTheLaunchPointWhenDragged) {
    hl::testing::GameDriver game(gameBuildList(shipped()), withMoney(100));
    game.loadScene(1);
    game.stepFrames(2);
    startPlay(game);
    const float eggPrice = static_cast<float>(shipped()->design.eggPrices[0]);

    for (int slot = 1; slot <= 2; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const std::string platform = "Board/Slot" + std::to_string(slot) + "/Platform";
        game.tapObject(platform);
        game.stepSeconds(0.1);
        auto& cell = *game.world().find(names::Board)->findChild("Slot" + std::to_string(slot));
        EXPECT_FALSE(cell.findChild("Platform")->getComponent<Platformss>()->isEmpty);
        // Both eggs cost the first price, so the balance is 100 less one price after slot 1 and
        // less two prices after slot 2. The launch in between costs nothing.
        EXPECT_FLOAT_EQ(game.store().getFloat("Money", 0), 100 - eggPrice * static_cast<float>(slot));

        hl::SceneObject* egg = nullptr;
        // Finds the egg by where it stands, within 0.01 of the holder's Dinosaurs child, which
        // also proves that it was placed on this platform and not on the other one.
        for (hl::SceneObject* dino : game.world().findAllWithTag(tags::drag))
            if (hl::distance(dino->position(), cell.findChild(children::Dinosaurs)->position()) < 0.01f)
                egg = dino;
        ASSERT_NE(egg, nullptr) << "an egg stands on the platform";
        // The handle can be tested after the drag to see whether the dino still exists, which a
        // raw pointer cannot tell.
        hl::Handle<hl::SceneObject> dino = egg->handle();

        // The launch point takes the next egg once the last launched dino has walked on.
        auto& launchPoint = *game.world().findWithTag(tags::StartPoint)->getComponent<StartingPoint>();
        // Waits at most 40 steps of 0.5 s, 20 s of game time, and goes on as soon as the point is
        // free.
        for (int i = 0; i < 40 && !launchPoint.isAvailable; ++i)
            game.stepSeconds(0.5);
        game.dragObjects(platform, "StartPoint", 0.5f);
        game.stepFrames(1);
        ASSERT_TRUE(dino);
        const hl::Vec3 launch = game.world().findWithTag(tags::StartPoint)->position();
        // The distance is taken one frame after the release and allows 10 units, so it shows that
        // the egg was let go near the launch point, not exactly on it.
        EXPECT_LE(hl::distance(dino->position(), launch), 10.f) << "released where it launches";
    }
}
