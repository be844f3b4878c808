// The `hatchline` program itself: exit statuses and the lines it prints.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

using hl::testing::ProgramRun;

ProgramRun hatchline(const hl::testing::TempDir& dir, const std::string& args) {
    return hl::testing::runProgram(dir, std::string("'") + HATCHLINE_EXE + "' " + args);
}

} // namespace

TEST(Program, ExitStatusesAndLines) {
    hl::testing::TempDir dir;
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
    EXPECT_EQ(scene.err.rfind("hatchline: --scene 900: the build list has ", 0), 0u) << scene.err;

#ifndef HL_HAS_WINDOW
    ProgramRun window = hatchline(dir, "");
    EXPECT_EQ(window.status, 2);
    EXPECT_EQ(window.err, "hatchline: window front end not built; use --headless\n");
#endif
}
