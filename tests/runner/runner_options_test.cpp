// The command line: what good flags set, and the one-line errors of bad ones.
#include <gtest/gtest.h>

#include <functional>

#include "app/runner/Options.h"

using namespace hl;

// Feeds command lines to `parseOptions` and checks the options or the error that comes back. Both
// tests are tables run by a loop: a good case pairs its arguments with a function that checks the
// parsed options, a bad one with a piece of text its error must contain. The parser reports
// through its result, so each loop looks at `ok()` before reading the rest.
TEST(Options, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const RunOptions&)> check;
    } cases[] = {
        {{},
         [](const RunOptions& o) {
             // An empty command line is valid, and these are the defaults it leaves.
             EXPECT_FALSE(o.headless);
             EXPECT_EQ(o.fps, 60);
             EXPECT_EQ(o.seconds, 10);
             EXPECT_EQ(o.scene, 0);
             EXPECT_FALSE(o.seed);
             EXPECT_EQ(o.width, 540);
             EXPECT_EQ(o.height, 960);
             EXPECT_TRUE(o.savePath.empty());
         }},
        {{"--headless", "--seconds", "2.5", "--fps", "30", "--scene", "1", "--seed", "18446744073709551615"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.seconds, 2.5);
             EXPECT_EQ(o.fps, 30);
             EXPECT_EQ(o.scene, 1);
             // The largest unsigned 64-bit value, 2^64 - 1; parsing through a signed type would
             // lose it.
             EXPECT_EQ(o.seed, UINT64_MAX);
         }},
        {{"--seed=7", "--set", "a=int:-3", "--set=b=float:0.5", "--set", "c=str:x=y:z", "--set", "d=str:"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.seed, 7u);
             // A fatal check inside the lambda only leaves the lambda, but that is enough to keep
             // the indexing below within the list. The settings stay in command-line order,
             // whether given as `--set X` or `--set=X`.
             ASSERT_EQ(o.settings.size(), 4u);
             EXPECT_EQ(o.settings[0].key, "a");
             EXPECT_EQ(o.settings[0].type, StoreSetting::Type::Int);
             EXPECT_EQ(o.settings[0].intValue, -3);
             // In `--set=b=float:0.5` the first '=' ends the flag's name and the second ends the
             // key.
             EXPECT_EQ(o.settings[1].type, StoreSetting::Type::Float);
             EXPECT_EQ(o.settings[1].floatValue, 0.5f);
             EXPECT_EQ(o.settings[2].stringValue, "x=y:z"); // only the first '=' and ':' split
             EXPECT_EQ(o.settings[3].type, StoreSetting::Type::String);
             // Nothing after the colon is a valid string, the empty one.
             EXPECT_EQ(o.settings[3].stringValue, "");
         }},
        {{"--width", "720", "--height", "1280", "--fullscreen", "--screenshot", "shot.png", "--frames", "3"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.width, 720);
             EXPECT_EQ(o.height, 1280);
             EXPECT_TRUE(o.fullscreen);
             EXPECT_EQ(o.screenshotPath, "shot.png");
             EXPECT_EQ(o.frames, 3);
         }},
        {{"--save", "/tmp/a.db", "--script", "s.txt", "--dump", "out.json", "--help"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.savePath, "/tmp/a.db");
             EXPECT_EQ(o.scriptPath, "s.txt");
             EXPECT_EQ(o.dumpPath, "out.json");
             EXPECT_TRUE(o.help);
         }},
        {{"--autoplay", "--headless"}, [](const RunOptions& o) { EXPECT_TRUE(o.autoplay && o.headless); }},
        {{"--headless", "--autoplay", "--levels", "3"}, [](const RunOptions& o) { EXPECT_EQ(o.levels, 3); }},
        {{"--no-ads"}, [](const RunOptions& o) { EXPECT_TRUE(o.noAds); }},
    };
    for (const auto& c : cases) {
        // All cases fail on the same lines, so the trace adds the arguments to tell them apart.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ParsedOptions parsed = parseOptions(c.args);
        // Fatal, so a refused case ends the loop: options from a failed parse are not worth
        // checking.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        c.check(parsed.options);
    }
}

TEST(Options, BadCommandLinesGiveOneLineNamingTheFlag) {
    // Some cases test how the error quotes its input. Control bytes and the quote mark come out as
    // escapes, so `'` becomes `\x27` and cannot end the quoted text early. A flag of 100,002
    // characters is cut to its first 80, the two dashes and 78 letters, then "...". The value with
    // a zero byte is built with an explicit length of 6, since a plain literal would end at that
    // byte.
    struct Case {
        std::vector<std::string> args;
        std::string named; // what the error must mention
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"stray"}, "'stray'"},
        {{"--headless", "--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "abc"}, "'abc'"},
        {{"--fps", "60.5"}, "--fps"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--scene", "one"}, "--scene"},
        {{"--width", "0"}, "--width"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--dump", "out.txt"}, "--dump"},
        {{"--screenshot", "shot.jpg"}, "--screenshot"},
        {{"--set", "a=bool:1"}, "--set expects KEY=TYPE:VALUE"},
        {{"--set", "=int:1"}, "--set"},
        {{"--set", "a"}, "--set"},
        {{"--set", "a=int:1.5"}, "is not an int"},
        {{"--set", "a=float:inf"}, "is not a finite float"},
        {{"--set", "a=int:1\nb"}, "--set"},
        {{"--autoplay=1"}, "--autoplay takes no value"},
        {{"--demo", "--autoplay"}, "--autoplay plays the game, not the --demo scene"},
        {{"--headless", "--autoplay", "--levels", "0"}, "--levels expects a number of level results"},
        {{"--headless", "--levels", "2"}, "--levels counts the autoplay's results"},
        {{"--autoplay", "--levels", "2"}, "it needs --headless and --autoplay"},
        {{"--seconds", "1e12"}, "--seconds expects a number of seconds from 0 to 1000000, got '1e12'"},
        {{"--frames", "1000001"}, "--frames expects a number of frames from 1 to 1000000"},
        {{"--bogus\x01\x7f'x"}, "unknown flag '--bogus\\x01\\x7f\\x27x'"},
        {{"--" + std::string(100000, 'a')}, "'--" + std::string(78, 'a') + "...' (see --help)"},
        {{"--fps", std::string("1\0\x1b[2J", 6)}, "got '1\\x00\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ParsedOptions parsed = parseOptions(c.args);
        ASSERT_FALSE(parsed.ok());
        // A substring is enough, so the wording around it can change without touching the table.
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
        // One case has a line break inside its value; printed raw it would split the message in
        // two.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        // Holds for the huge flag too, because the quoted part is cut short.
        EXPECT_LT(parsed.error.size(), 200u);
    }
}
