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

// Runs the program, and once the run loop directly, against save files in a scratch folder, to
// check which values are accepted, what reaches the disk and when the player is warned. A test
// seeds or reads the file through its own `KeyValueStore` and learns the game's view from the dump
// written at the end of the run. Only one store can use a save at a time, so the order in which a
// test opens and closes it matters.
ProgramRun hatchline(const TempDir& dir, const std::string& args) {
    return hl::testing::runProgram(dir,
                                   std::string("'") + HATCHLINE_EXE + "' --headless --seconds 0.5 " + args);
}

// Ends in a space so that further flags can be appended directly. Save and dump share the folder,
// so a second run in it overwrites the first dump.
std::string saveFlag(const TempDir& dir) {
    return "--save '" + dir.file("save.db") + "' --dump '" + dir.file("dump.json") + "' ";
}

// Text that is not valid JSON makes `parse` throw, which fails the calling test.
nlohmann::json dumpOf(const TempDir& dir) {
    return nlohmann::json::parse(hl::testing::slurp(dir.file("dump.json")));
}

// Shows the state at the end of the run. A notice that exists but is switched off, itself or
// through a parent, does not count, since the player would not see it.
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
    // One case for each kind of rule: a float with a lower bound, a wrong type, an int with a
    // lower bound and an int with a range.
    const Case cases[] = {
        {"Money=float:-5", "--set 'Money': the value is -5, expected a finite float of 0 or more"},
        {"Level=str:ten", "--set 'Level': the value is a string, expected an int"},
        {"LevelTekrar=int:-1", "--set 'LevelTekrar': the value is -1, expected an int of 0 or more"},
        {"slotOpen3=int:2", "--set 'slotOpen3': the value is 2, expected an int from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // A new folder for each case, so the check for a save file cannot trip over one left by
        // another.
        TempDir dir;
        ProgramRun run = hatchline(dir, saveFlag(dir) + "--set " + c.set);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("hatchline: ") + c.line + "\n");
        // The value is refused before any save is created.
        EXPECT_FALSE(std::filesystem::exists(dir.file("save.db")));
    }
    TempDir dir;
    // `Unknown` has no rule, so its negative value passes.
    ProgramRun good = hatchline(dir, saveFlag(dir) + "--set Money=float:25 --set Unknown=int:-3");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_FALSE(noticeShown(dir));
}

TEST(ProgramSave, ASaveBreakingTheRulesIsSetAsideAndThePlayerToldOnScreen) {
    TempDir dir;
    {
        // The block closes the store before the program opens the same file.
        hl::Console console;
        console.setEcho(false);
        hl::KeyValueStore store(console);
        store.open(dir.file("save.db"));
        // Only Money breaks a rule; Level 6 would be fine by itself and shows below whether any of
        // the save was kept.
        store.setFloat("Money", -1000);
        store.setInt("Level", 6);
    }
    ProgramRun run = hatchline(dir, saveFlag(dir));
    // A bad save does not stop the game: it starts afresh and the run still ends with 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.err.find("breaks the save rules (key 'Money' holds -1000, expected a finite float of 0 or more)"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(noticeShown(dir));
    // The save is dropped as a whole, so the game is back at level 1 even though the stored 6 was
    // valid.
    EXPECT_EQ(dumpOf(dir)["store"]["Level"]["value"], 1) << "the old save's level 6 was loaded";
}

// The save's syncs run on the writer while the game plays; the exit waits for the last of them,
// so the file holds everything the game had set when the program says it is done.
TEST(ProgramSave, AnAutoplayRunEndsAtItsResultWithEverythingOnDisk) {
    TempDir dir;
    ProgramRun run = hl::testing::runProgram(dir, std::string("'") + HATCHLINE_EXE +
                                                      "' --headless --autoplay --levels 1 --fps 30 "
                                                      "--seconds 1000 " +
                                                      saveFlag(dir));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("autoplay: level 1 won"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("autoplay: level 2"), std::string::npos)
        << "played on past its result: " << run.err;
    // 1000 s at 30 fps would be 30,000 frames, so this line would mean the run hit its time limit
    // and not the level's result.
    EXPECT_EQ(run.out.find("hatchline: 30000 frames"), std::string::npos) << "ran to --seconds: " << run.out;

    const nlohmann::json atExit = dumpOf(dir)["store"];
    EXPECT_GT(atExit["Money"]["value"].get<double>(), 0) << "the level's pay";
    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore save(console);
    // `Opened` and not `Created`: the file must already be there from the run.
    ASSERT_EQ(save.open(dir.file("save.db")).status, hl::OpenStatus::Opened);
    // Flattened to key and value, while the dump wraps each value with its type.
    nlohmann::json onDisk = nlohmann::json::object();
    for (const auto& [key, value] : save.entries()) {
        if (value.type == hl::StoreType::Int) onDisk[key] = value.i;
        if (value.type == hl::StoreType::Float) onDisk[key] = value.f;
        if (value.type == hl::StoreType::String) onDisk[key] = value.s;
    }
    // Equal counts, together with each dumped key being found on disk below, prove that both sides
    // hold the same keys.
    ASSERT_EQ(onDisk.size(), atExit.size()) << onDisk.dump();
    for (const auto& [key, entry] : atExit.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(onDisk.contains(key));
        // Floats pass through decimal text in the dump, so they are compared with a small
        // tolerance; ints and strings must match exactly.
        if (entry["type"] == "float")
            EXPECT_FLOAT_EQ(onDisk[key].get<float>(), entry["value"].get<float>());
        else
            EXPECT_EQ(onDisk[key], entry["value"]);
    }
}

TEST(ProgramSave, ASecondGameOnTheSaveRunsUnsavedAndSaysSo) {
    TempDir dir;
    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore first(console);
    // Stays open while the program runs, which is what makes the save "in use".
    ASSERT_EQ(first.open(dir.file("save.db")).status, hl::OpenStatus::Created);
    first.setInt("Level", 4);
    // Puts level 4 on disk before the second game starts, so a later change to it would show.
    ASSERT_TRUE(first.flush());

    ProgramRun run = hatchline(dir, saveFlag(dir) + "--set Money=float:777");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("is in use by another running copy of the game; this session is not saved"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(noticeShown(dir));
    // Released here so that the file can be opened again and read.
    first.close();

    hl::KeyValueStore reopened(console);
    ASSERT_EQ(reopened.open(dir.file("save.db")).status, hl::OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 4);
    // The second game took the setting for its own session only; the file never got it.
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
    // The scene is empty, so any notice found later was created by the loop.
    ASSERT_TRUE(loop.start({[](hl::World&) {}}));
    EXPECT_EQ(world.find("SaveNotice"), nullptr);

    disk.logLimit = 1; // from now on no commit fits
    // Captured by reference below, so the clock runs on from one `play` call to the next.
    double now = 0;
    auto play = [&](int frames) {
        for (int n = 0; n < frames; ++n, now += 1 / 60.0) {
            // The value follows the frame number, so the store keeps getting something new to
            // write.
            world.store().setInt("Level", static_cast<int>(now * 60));
            loop.frame(now, 1 / 60.f);
            // The frames advance only a made-up clock; the writer works in real time and needs
            // this pause to keep up.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    // The moment a failed write is noticed is not fixed, so this plays rounds of 30 frames until
    // the notice appears, 600 frames at most.
    for (int tries = 0; tries < 20 && !world.find("SaveNotice"); ++tries)
        play(30);
    // Fatal, because the next line uses the object.
    ASSERT_NE(world.find("SaveNotice"), nullptr);
    EXPECT_EQ(world.find("SaveNotice")->findChild("Band/Text")->getComponent<hl::Text>()->text,
              "Save cannot be written: progress not saved");

    // The disk recovers, the notice has gone, and the disk fills again: no second notice.
    disk.logLimit = 0;
    // Ten seconds at 60 fps, by which time the notice has to be gone.
    play(600);
    EXPECT_EQ(world.find("SaveNotice"), nullptr);
    disk.logLimit = 1;
    play(120);
    EXPECT_EQ(world.find("SaveNotice"), nullptr);
    // Lifted again before the loop and the world are destroyed.
    disk.logLimit = 0;
}

} // namespace
