// The program and its save: the game's rules on loaded values and on --set, a save held by another
// running game, and the line the player sees on screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/runner/RunLoop.h"
#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store_disk.h"
#include "platform/ui/Graphic.h"
#include "support/ProgramRun.h"

namespace {

using hl::testing::ProgramRun;
using hl::testing::TempDir;

ProgramRun hatchline(const TempDir& dir, const std::string& args) {
    return hl::testing::runProgram(dir,
                                   std::string("'") + HATCHLINE_EXE + "' --headless --seconds 0.5 " + args);
}

std::string saveFlag(const TempDir& dir) {
    return "--save '" + dir.file("save.db") + "' --dump '" + dir.file("dump.json") + "' ";
}

nlohmann::json dumpOf(const TempDir& dir) {
    return nlohmann::json::parse(hl::testing::slurp(dir.file("dump.json")));
}

bool noticeShown(const TempDir& dir) {
    const nlohmann::json dump = dumpOf(dir);
    for (const auto& object : dump["objects"])
        if (object["name"] == "SaveNotice" && object["activeInHierarchy"] == true) return true;
    return false;
}

TEST(ProgramSave, SetRefusesAValueTheGameWouldNotLoad) {
    struct Case {
        const char* set;
        const char* line;
    };
    const Case cases[] = {
        {"Money=float:-5", "--set 'Money': the value is -5, expected a finite float of 0 or more"},
        {"Level=str:ten", "--set 'Level': the value is a string, expected an int"},
        {"LevelTekrar=int:-1", "--set 'LevelTekrar': the value is -1, expected an int of 0 or more"},
        {"slotOpen3=int:2", "--set 'slotOpen3': the value is 2, expected an int from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        TempDir dir;
        ProgramRun run = hatchline(dir, saveFlag(dir) + "--set " + c.set);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("hatchline: ") + c.line + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("save.db")));
    }
    TempDir dir;
    ProgramRun good = hatchline(dir, saveFlag(dir) + "--set Money=float:25 --set Unknown=int:-3");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_FALSE(noticeShown(dir));
}

TEST(ProgramSave, ASaveBreakingTheRulesIsSetAsideAndThePlayerToldOnScreen) {
    TempDir dir;
    {
        hl::Console console;
        console.setEcho(false);
        hl::KeyValueStore store(console);
        store.open(dir.file("save.db"));
        store.setFloat("Money", -1000);
        store.setInt("Level", 6);
    }
    ProgramRun run = hatchline(dir, saveFlag(dir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.err.find("breaks the save rules (key 'Money' holds -1000, expected a finite float of 0 or more)"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(noticeShown(dir));
    EXPECT_EQ(dumpOf(dir)["store"]["Level"]["value"], 1) << "the old save's level 6 was loaded";
}

TEST(ProgramSave, ASecondGameOnTheSaveRunsUnsavedAndSaysSo) {
    TempDir dir;
    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore first(console);
    ASSERT_EQ(first.open(dir.file("save.db")).status, hl::OpenStatus::Created);
    first.setInt("Level", 4);
    ASSERT_TRUE(first.flush());

    ProgramRun run = hatchline(dir, saveFlag(dir) + "--set Money=float:777");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("is in use by another running copy of the game; this session is not saved"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(noticeShown(dir));
    first.close();

    hl::KeyValueStore reopened(console);
    ASSERT_EQ(reopened.open(dir.file("save.db")).status, hl::OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 4);
    EXPECT_FALSE(reopened.hasKey("Money"));
}

} // namespace

namespace {

TEST(ProgramSave, ADiskThatFillsDuringPlayIsToldOnScreenOnce) {
    hl::testing::TestDisk disk;
    TempDir dir;
    hl::World world;
    world.console().setEcho(false);
    hl::RunOptions options;
    options.savePath = dir.file("save.db");
    hl::RunLoop loop(world, options);
    ASSERT_TRUE(loop.start({[](hl::World&) {}}));
    EXPECT_EQ(world.find("SaveNotice"), nullptr);

    disk.logLimit = 1; // from now on no commit fits
    double now = 0;
    auto play = [&](int frames) {
        for (int n = 0; n < frames; ++n, now += 1 / 60.0) {
            world.store().setInt("Level", static_cast<int>(now * 60));
            loop.frame(now, 1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    for (int tries = 0; tries < 20 && !world.find("SaveNotice"); ++tries)
        play(30);
    ASSERT_NE(world.find("SaveNotice"), nullptr);
    EXPECT_EQ(world.find("SaveNotice")->findChild("Band/Text")->getComponent<hl::Text>()->text,
              "Save cannot be written: progress not saved");

    // The disk recovers, the notice has gone, and the disk fills again: no second notice.
    disk.logLimit = 0;
    play(600);
    EXPECT_EQ(world.find("SaveNotice"), nullptr);
    disk.logLimit = 1;
    play(120);
    EXPECT_EQ(world.find("SaveNotice"), nullptr);
    disk.logLimit = 0;
}

} // namespace
