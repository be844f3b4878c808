// Which level scene the loader opens, and how continue and retry move through the list.
#include <gtest/gtest.h>

#include <climits>

#include <optional>

#include "LevelPlay.h"
#include "LevelScene.h"
#include "core/SavedPrefs.h"
#include "support/GameDriver.h"

namespace hatchline::testing {
namespace {

// One row of the table: what is in the store before the loader runs, and which scene and saved
// number must come out.
struct Choice {
    int levelScenes;          // N - 1
    std::optional<int> saved; // nullopt: no key
    int index;                // the scene opened
    // Differs from the number saved before when that was missing or below 1, in which case 1 is
    // written back. A number beyond the last scene is kept as it is.
    int savedAfter;
};

class LevelChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(LevelChoice, TheLoaderOpensTheSceneOfTheSavedLevel) {
    const Choice c = GetParam();
    hl::testing::GameDriver driver(buildList(c.levelScenes));
    // Writes nothing for nullopt, so a missing key is tested apart from a saved 0.
    if (c.saved) driver.store().setInt(keys::Level, *c.saved);
    driver.loadScene(0);
    driver.stepSeconds(0.9);
    EXPECT_EQ(driver.world().activeSceneIndex(), 0) << "the load waits 1 s";
    driver.stepSeconds(0.2);
    EXPECT_EQ(driver.world().activeSceneIndex(), c.index);
    EXPECT_NE(driver.world().find("Level" + std::to_string(c.index)), nullptr);
    // The fallback -100 is not an expected value in any row, so a key that was never written fails
    // the check.
    EXPECT_EQ(driver.store().getInt(keys::Level, -100), c.savedAfter);
    driver.stepFrames(1);
    auto* label = driver.world().findWithTag("Canvas")->findChild("LevelBar/Text")->getComponent<hl::Text>();
    EXPECT_EQ(label->text, "LVL " + std::to_string(c.savedAfter)) << "the label shows the saved number";
}

// For levels from 1 up, the index is (level - 1) % scenes + 1. With five scenes, 7 gives 6 % 5 + 1
// = 2, and 10 gives 5, where a plain remainder would give 0, the loader. The values 0 and -4 count
// as level 1.
INSTANTIATE_TEST_SUITE_P(Saved, LevelChoice,
                         ::testing::Values(Choice{5, std::nullopt, 1, 1}, Choice{5, 0, 1, 1},
                                           Choice{5, 1, 1, 1}, Choice{5, -4, 1, 1}, Choice{5, 2, 2, 2},
                                           Choice{5, 5, 5, 5}, Choice{5, 6, 1, 6}, Choice{5, 7, 2, 7},
                                           Choice{5, 10, 5, 10}, Choice{5, 11, 1, 11}, Choice{1, 3, 1, 3},
                                           Choice{2, 3, 1, 3}, Choice{2, 4, 2, 4}));

// With no level scenes there is nothing to cycle through. Two seconds is well past the 1 s wait,
// so a load would have shown by then, and the saved 4 must stay untouched.
TEST(LevelFlow, ALoaderWithoutLevelScenesStaysPut) {
    hl::testing::GameDriver driver({loaderScene()});
    driver.store().setInt(keys::Level, 4);
    driver.loadScene(0);
    driver.stepSeconds(2);
    EXPECT_EQ(driver.world().activeSceneIndex(), 0);
    EXPECT_EQ(driver.store().getInt(keys::Level, 0), 4);
}

// Goes through the loader into a level, so the tests begin where a player would be. The level must
// be saved before loadScene, because the loader picks the scene from it.
struct Road {
    hl::testing::GameDriver driver{buildList(5)};
    explicit Road(int level) {
        driver.console().setCapture(true);
        aimAtInterface(driver.world());
        driver.store().setInt(keys::Level, level);
        driver.loadScene(0);
        // Passes the loader's 1 s wait; the extra frame afterwards lets the new scene run once
        // before a test touches it.
        driver.stepSeconds(1.1);
        driver.stepFrames(1);
    }
    // Fetched anew on each call, because loading a level replaces the canvas and a kept reference
    // would dangle.
    UIManager& ui() { return *driver.world().findWithTag("Canvas")->getComponent<UIManager>(); }
    int scene() { return driver.world().activeSceneIndex(); }
};

TEST(LevelFlow, ContinueAfterAWinSavesTheNextLevelAndLoadsItOnce) {
    Road road(5);
    ASSERT_EQ(road.scene(), 5);
    road.ui().SuccesGame();
    road.driver.stepFrames(121); // the continue button comes 2 s later
    road.driver.tapObject(kContinueButton);
    // Must neither raise the saved level to 7 nor queue another load. The 2 s step further down
    // gives a second load time to show itself.
    road.driver.tapObject(kContinueButton); // a second press before the load
    EXPECT_EQ(road.driver.store().getInt(keys::Level, 0), 6);
    road.driver.stepSeconds(1.1);
    EXPECT_EQ(road.scene(), 1) << "level 6 of five scenes cycles to the first";
    road.driver.stepSeconds(2);
    EXPECT_EQ(road.scene(), 1) << "no second load";
    EXPECT_EQ(road.driver.store().getInt(keys::Level, 0), 6);
}

TEST(LevelFlow, ContinueAtTheHighestLevelNumberStaysThere) {
    // One more than INT_MAX cannot be held in an int, so the number has to stay put. The scene is
    // (INT_MAX - 1) % 5 + 1 = 2, which equals INT_MAX % 5 because INT_MAX is not a multiple of 5.
    Road road(INT_MAX);
    ASSERT_EQ(road.scene(), INT_MAX % 5);
    road.ui().SuccesGame();
    road.driver.stepFrames(121);
    road.driver.tapObject(kContinueButton);
    EXPECT_EQ(road.driver.store().getInt(keys::Level, 0), INT_MAX);
    road.driver.stepSeconds(1.1);
    EXPECT_EQ(road.scene(), INT_MAX % 5) << "the same level again, not level 1";
    // The message is evaluated only when the check fails, and then the list has at least one line,
    // so reading [0] is valid.
    EXPECT_TRUE(road.driver.logLines(hl::LogLevel::Error).empty())
        << road.driver.logLines(hl::LogLevel::Error)[0];
}

TEST(LevelFlow, RetryAfterALossReloadsTheSameLevelAndLogsIt) {
    Road road(3);
    road.ui().FailGame();
    road.driver.stepFrames(121);
    // The old and the fresh scene use the same marker name, so a lookup by name could not tell
    // them apart. The handle follows the old object and turns false when it goes.
    hl::Handle<hl::SceneObject> before(road.driver.world().find("Level3"));
    road.driver.tapObject(kRetryButton);
    road.driver.tapObject(kRetryButton);
    road.driver.stepSeconds(1.1);
    EXPECT_EQ(road.scene(), 3);
    EXPECT_EQ(road.driver.store().getInt(keys::Level, 0), 3);
    EXPECT_FALSE(before) << "the old scene is gone";
    EXPECT_NE(road.driver.world().find("Level3"), nullptr) << "a fresh copy of it is loaded";
    std::vector<std::string> errors = road.driver.logLines(hl::LogLevel::Error);
    // Comparing the whole list also proves that nothing else was logged as an error on the way.
    EXPECT_EQ(errors, std::vector<std::string>{"sad"}) << "one line for the one retry";
}

// By now the active scene is level 2, so objects made by the loader scene can be found only if
// they outlived its unloading.
TEST(LevelFlow, TheChooserAndTheHapticsSurviveTheLevelLoads) {
    Road road(2);
    EXPECT_NE(road.driver.world().find("LevelManager"), nullptr);
    EXPECT_NE(road.driver.world().find("HapticManager"), nullptr);
}

} // namespace
} // namespace hatchline::testing
