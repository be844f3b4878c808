// The start-of-level boost decay and the frame-rate target, seen from the scene's first frame.
#include <gtest/gtest.h>

#include <optional>

#include "core/Keys.h"
#include "core/SavedPrefs.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "services/GameDesignManager.h"

using namespace hatchline;

namespace {

// Holds a world whose single scene contains nothing but the settings object, so what the tests see
// comes from that component and the saved prefs.
struct DesignSettingsTest : ::testing::Test {
    hl::World world;
    void SetUp() override {
        world.console().setEcho(false);
        world.setBuildList({[](hl::World& w) {
            w.createObject(names::GameDesignManager).addComponent<GameDesignManager>();
        }});
    }
    /// Loads the level scene and runs its first frame, as a level start does.
    GameDesignManager& startLevel() {
        // A value other than 60 is set first. Otherwise a target left over from an earlier start
        // would satisfy the check even if the scene no longer set it.
        world.time().targetFrameRate = 30;
        world.loadSceneNow(0);
        world.frame(1 / 60.f);
        // The reference is good only until the next call, which loads the scene again and replaces
        // the component. Callers copy what they need before that.
        return *world.find(names::GameDesignManager)->getComponent<GameDesignManager>();
    }
};

// One saved count before a level start and what must hold after it. An empty optional means the
// key is absent, which is kept distinct from a stored 0.
struct BoostCase {
    const char* name;
    std::optional<int> stored;
    bool inForce;
    float percent;
    std::optional<int> storedAfter;
};

} // namespace

TEST_F(DesignSettingsTest, BoostDecaysFromTheSavedCountAndFrameRateIsAlwaysSixty) {
    // The percentage starts from 50 and is divided while the boost is in force: a saved 2 gives 50
    // / 2 = 25 and leaves 1, a saved 1 gives 50 / 3 and leaves 0. Other values leave both the 50
    // and the saved count untouched.
    const BoostCase cases[] = {
        {"two level starts left", 2, true, 25.f, 1},
        {"one level start left", 1, true, 50.f / 3, 0},
        {"none left", 0, false, 50.f, 0},
        {"never earned", std::nullopt, false, 50.f, std::nullopt},
        {"a value the game never writes", 3, false, 50.f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and store, so a count left by the case before would otherwise
        // turn "never earned" into a stored value.
        world.store().deleteAll();
        if (c.stored) SavedPrefs::setInt(keys::RewardBoost, *c.stored);
        GameDesignManager& design = startLevel();
        EXPECT_EQ(design.isStartingAdsWatched, c.inForce);
        EXPECT_FLOAT_EQ(design.EnemyPowerIncreasePercent_IfStartingAdsWatched, c.percent);
        EXPECT_EQ(SavedPrefs::hasKey(keys::RewardBoost), c.storedAfter.has_value());
        // The default of -1 is not a count in the table, so a missing key cannot be mistaken for a
        // saved 0.
        EXPECT_EQ(SavedPrefs::getInt(keys::RewardBoost, -1), c.storedAfter.value_or(-1));
        EXPECT_EQ(world.time().targetFrameRate, 60);
    }
}

// Unlike the table, this lets each start read what the one before saved: 2 becomes 1, then 0, and
// the third start finds the boost over.
TEST_F(DesignSettingsTest, BoostEarnedOnOneLevelFadesOverTheNextTwoLevelStarts) {
    SavedPrefs::setInt(keys::RewardBoost, 2);
    std::vector<float> percents;
    std::vector<bool> inForce;
    for (int start = 0; start < 3; ++start) {
        GameDesignManager& design = startLevel();
        inForce.push_back(design.isStartingAdsWatched);
        percents.push_back(design.EnemyPowerIncreasePercent_IfStartingAdsWatched);
    }
    EXPECT_EQ(inForce, (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(percents[0], 25.f);
    EXPECT_FLOAT_EQ(percents[1], 50.f / 3);
    EXPECT_EQ(SavedPrefs::getInt(keys::RewardBoost, -1), 0);
}
