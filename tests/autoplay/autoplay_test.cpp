// `hatchline --autoplay` from a new save: the greedy player gets past the guided first level,
// wins level after level through the run's input script, and the save shows its progress.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/AutoPlayer.h"
#include "app/runner/HeadlessRunner.h"
#include "content/scene/LevelScene.h"
#include "core/Keys.h"
#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"
#include "support/ShippedContent.h"
#include "support/TempDir.h"

namespace {

using hatchline::autoplay::AutoPlayer;

TEST(Autoplay, PlaysFromANewSaveLevelAfterLevel) {
    hl::testing::TempDir dir;
    hl::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.fps = 30;
    options.seconds = 120; // the first two levels take some 85 game seconds with their screens
    options.savePath = dir.file("save.db");
    AutoPlayer player;
    hl::FrameHook hook = [&](hl::World& world, hl::ScriptPlayer& script, double now) {
        player.beforeFrame(world, script, now);
    };
    std::ostringstream out, err;
    const int status = hl::runHeadless(options, hatchline::gameBuildList(hatchline::content_test::shipped()),
                                       out, err, hook);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_GE(player.levelsWon(), 2) << out.str();
    EXPECT_EQ(player.levelsLost(), 0);
    EXPECT_NE(out.str().find("scene 3"), std::string::npos) << "on the third level by the end: " << out.str();

    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore save(console);
    ASSERT_EQ(save.open(options.savePath).status, hl::OpenStatus::Opened);
    EXPECT_EQ(save.getInt(hatchline::keys::Level, 0), 3) << "two levels won";
    // Their pay is kept, or spent on the board.
    int bought = 0;
    for (int id = 1; id <= 8; ++id) {
        bought += save.getInt(hatchline::keys::PlatformUpgradeKey(id), 0);
        bought += save.getInt(hatchline::keys::slotOpenKey(id), 0) != 0;
    }
    EXPECT_TRUE(save.getFloat(hatchline::keys::Money, 0) > 100.f || bought > 0);
}

} // namespace
