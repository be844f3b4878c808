// The game driver, used as a game test would use it, on the demo scene.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "PointerProbe.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "platform/store/KeyValueStore.h"

using namespace hl;
using namespace hl::testing;

namespace {

// Plays pointer input and frame steps through the game driver and checks what reached the scene.
// The fixture shares one sample vector with the scene's probe, so a test reads it after each
// driver call to see which frames had a press, a hold or a release. Scene 0 is loaded before each
// fixture test; the plain tests build their own drivers to cover the console and the store.
class Driven : public ::testing::Test {
  protected:
    std::shared_ptr<std::vector<PointerSample>> samples = std::make_shared<std::vector<PointerSample>>();
    // Members are initialised in declaration order, so `samples` has to stay above the driver that
    // captures it.
    GameDriver driver{{demoWithProbe(samples)}};
    void SetUp() override { driver.loadScene(0); }
};

} // namespace

TEST_F(Driven, TapObjectPressesAtItsPointThenReleases) {
    const auto point = driver.screenPointOf("Board/Slot2");
    ASSERT_TRUE(point);
    driver.tapObject("Board/Slot2");
    // A tap costs two frames, the press on the first and the release on the second, and the probe
    // adds one sample for each.
    EXPECT_EQ(driver.frames(), 2u);
    ASSERT_EQ(samples->size(), 2u);
    EXPECT_TRUE((*samples)[0].down);
    EXPECT_EQ((*samples)[0].position, *point);
    EXPECT_TRUE((*samples)[1].up);

    // Cleared so that the indexes below count from the second tap.
    samples->clear();
    driver.tapWorld(driver.world().find("Box")->position());
    ASSERT_EQ(samples->size(), 2u);
    EXPECT_EQ((*samples)[0].position, *driver.screenPointOf("Box"));
}

TEST_F(Driven, PressMoveReleaseAndDragMoveTheMarker) {
    SceneObject& marker = *driver.world().find("Marker");
    driver.press(*driver.screenPointOf("Box"));
    driver.move(*driver.screenPointOf("Board/Slot1"));
    EXPECT_NEAR(distance(marker.position(), driver.world().find("Slot1")->position()), 0, 1e-3f);
    driver.release();
    EXPECT_TRUE(samples->back().up);

    driver.dragObjects("Box", "Board/Slot3", 0.25f);
    EXPECT_NEAR(distance(marker.position(), driver.world().find("Slot3")->position()), 0, 1e-3f);
    // `frames()` runs on across gestures: 3 for press, move and release, then 0.25 s at 60 fps
    // gives 15, and 2 more end the drag, 20 in all.
    EXPECT_EQ(driver.frames(), 3u + 15u + 2u); // 15 frames of travel, one held at the end, the release
}

TEST_F(Driven, AMissingTargetFailsTheTestWithTheReason) {
    EXPECT_NONFATAL_FAILURE(driver.tapObject("Board/Slot9"),
                            "obj:Board/Slot9 not found at 0 s: 'Board' has no child "
                            "'Slot9'");
    // The failed tap sent no input at all, not even a press.
    EXPECT_TRUE(samples->empty());
    driver.tapObject("Box"); // later input still plays
    EXPECT_EQ(samples->size(), 2u);
}

TEST_F(Driven, StepSecondsCountsGameTime) {
    driver.world().time().timeScale = 2;
    driver.stepSeconds(1);
    // At time scale 2 each 1/60 s frame adds 1/30 s of game time, so one game second takes 30
    // frames.
    EXPECT_EQ(driver.frames(), 30u);
    EXPECT_NEAR(driver.world().time().time, 1.0, 1e-4);

    // With the scale at 0 no number of frames would reach the target time, so the driver has to
    // report it instead of stepping on.
    driver.world().time().timeScale = 0;
    EXPECT_NONFATAL_FAILURE(driver.stepSeconds(1), "game time stands still (time scale 0)");
}

TEST(GameDriver, CapturesTheConsole) {
    struct Greeter : ComponentBase<Greeter> {
        void start() override {
            world().console().log("hello");
            world().console().warning("careful");
        }
    };
    GameDriver driver({[](World& world) { world.createObject("G").addComponent<Greeter>(); }});
    driver.loadScene(0);
    EXPECT_FALSE(driver.logged("hello")); // first frames run with the first frame
    driver.stepFrames(1);
    EXPECT_TRUE(driver.logged("hello"));
    // The list is filtered by level, so the plain "hello" must not turn up in it.
    EXPECT_EQ(driver.logLines(LogLevel::Warning), std::vector<std::string>{"careful"});
}

TEST(GameDriver, StoreIsSavedInTheFileItNames) {
    TempDir dir;
    DriverOptions options;
    options.savePath = dir.file("save.db");
    options.settings = parseOptions({"--set", "level=int:3"}).options.settings;
    {
        // The inner scope destroys this driver before the next one opens the same file.
        GameDriver driver({buildDemoScene}, options);
        EXPECT_EQ(driver.store().getInt("level", 0), 3);
        driver.store().setString("name", "Rex");
    }
    // With the settings gone, level 3 can only come from the file.
    options.settings.clear();
    GameDriver next({buildDemoScene}, options);
    EXPECT_EQ(next.store().getInt("level", 0), 3);
    EXPECT_EQ(next.store().getString("name", ""), "Rex");

    GameDriver inMemory({buildDemoScene});
    EXPECT_FALSE(inMemory.store().hasKey("level"));
}
