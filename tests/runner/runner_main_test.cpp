// The `hatchline` program itself: exit statuses and the lines it prints.
#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramRun.h"

namespace {

using hl::testing::ProgramRun;

// Starts the built program through `runProgram` and checks its exit status and printed text for
// help, a good run and several kinds of bad input. Status 0 means the run finished, 2 that the
// input was refused, and 1 that a script failed while playing. The arguments are passed on as they
// are, so callers must quote their own paths.
ProgramRun hatchline(const hl::testing::TempDir& dir, const std::string& args) {
    return hl::testing::runProgram(dir, std::string("'") + HATCHLINE_EXE + "' " + args);
}

} // namespace

TEST(Program, ExitStatusesAndLines) {
    hl::testing::TempDir dir;
    // Keeps the runs in the scratch folder; the help call and the bad flag end without needing a
    // save.
    const std::string save = " --save '" + dir.file("save.db") + "'";

    ProgramRun help = hatchline(dir, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--headless", "--scene", "--seconds", "--fps", "--seed", "--save", "--set", "--script", "--dump",
          "--width", "--height", "--fullscreen", "--demo", "--screenshot", "--frames"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    ProgramRun bad = hatchline(dir, "--headless --fps fast");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "hatchline: --fps expects a whole number of frames per second from 1 to 1000, got 'fast'\n");

    ProgramRun headless = hatchline(dir, "--headless --seconds 0.5" + save);
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.out.rfind("hatchline: 30 frames at 60 fps, game time 0.5 s", 0), 0u) << headless.out;

    ProgramRun scene = hatchline(dir, "--headless --scene 900" + save);
    EXPECT_EQ(scene.status, 2);
    // Only the start is compared, so the number of scenes in the build may change.
    EXPECT_EQ(scene.err.rfind("hatchline: --scene 900: the build list has ", 0), 0u) << scene.err;

    ProgramRun folder = hatchline(dir, "--headless --script '" + dir.path().string() + "'" + save);
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "hatchline: '" + dir.path().string() + "': the script is not a regular file\n");

    // A huge object name with control bytes: the error line quotes a readable start of it.
    std::ofstream(dir.file("long.txt")) << "at 0 tap obj:" << std::string(100000, 'A') << "\x01\n";
    ProgramRun missing = hatchline(dir, "--headless --script '" + dir.file("long.txt") + "'" + save);
    // The script itself is well formed, so this fails in play with status 1 and not in parsing
    // with 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_LT(missing.err.size(), 400u) << missing.err.substr(0, 400);
    EXPECT_NE(missing.err.find("obj:AAAA"), std::string::npos) << missing.err.substr(0, 400);
    // The raw control byte must not reach the terminal.
    EXPECT_EQ(missing.err.find('\x01'), std::string::npos);
}
