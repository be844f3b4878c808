// Input scripts: parsing, and playing them into the input queue frame by frame.
#include <gtest/gtest.h>

#include "app/runner/ScriptPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/TargetResolvers.h"

using namespace hl;
using Action = ScriptCommand::Action;

namespace {

// Renders a command as "LINE: TIME ACTION", adding the target where there is one and, for a drag,
// its end and duration, so that a parsed script can be compared as plain strings and a mismatch
// prints readably.
std::string describe(const ScriptCommand& c) {
    // Indexed by the numeric value of the action, so the order here must follow the order of the
    // enumerators; an action added in the middle would shift the names.
    static const char* names[] = {"tap", "down", "move", "up", "drag", "back"};
    // std::to_string writes six decimals and four characters are kept: 0.25 becomes "0.250000",
    // then "0.25". This cuts rather than rounds, and a time of 10 or more would keep one decimal
    // only.
    std::string text = std::to_string(c.line) + ": " + std::to_string(c.time).substr(0, 4) + " " +
                       names[static_cast<int>(c.action)];
    if (c.action != Action::Up && c.action != Action::Back) text += " " + c.target.text();
    if (c.action == Action::Drag) text += " " + c.to.text() + " " + std::to_string(c.seconds).substr(0, 4);
    return text;
}

} // namespace

TEST(ScriptParsing, CommandsCommentsAndOrder) {
    const char* text = "# a comment line\n"
                       "\n"
                       "at 0 tap px 10 20\n"
                       "at 0.5 down obj:Board/Slot1/Platform   # trailing comment\r\n"
                       "  at 0.75\tmove px 1.5 -2\n"
                       "at 1 up\n"
                       "at 2 drag obj:Box obj:\"Main Camera\" 0.25\n"
                       "at 0.25 tap obj:\"Level Button\"\n" // out of order: sorted by time
                       "at 3 back\n";
    ParsedScript parsed = parseInputScript(text, "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::vector<std::string> got;
    for (const auto& c : parsed.script.commands)
        got.push_back(describe(c));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "3: 0.00 tap px 10 20",
                       "8: 0.25 tap obj:Level Button",
                       "4: 0.50 down obj:Board/Slot1/Platform",
                       "5: 0.75 move px 1.5 -2",
                       "6: 1.00 up",
                       "7: 2.00 drag obj:Box obj:Main Camera 0.25",
                       "9: 3.00 back",
                   }));
}

TEST(ScriptParsing, BadLinesNameFileLineAndWhatWasExpected) {
    // Each text is parsed by itself, and its error has to start with the file name and the 1-based
    // line that is at fault.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap px 1 2", "s.txt:1: expected 'at TIME ACTION ...', got 'tap'"},
        {"# ok\nat soon tap px 1 2",
         "s.txt:2: expected a time in seconds (0 or more) after 'at', got 'soon'"},
        {"at -1 tap px 1 2", "s.txt:1: expected a time in seconds (0 or more) after 'at', got '-1'"},
        {"at 1", "s.txt:1: expected tap, down, move, up, drag or back after the time"},
        {"at 1 click px 1 2", "s.txt:1: expected tap, down, move, up, drag or back, got 'click'"},
        {"at 1 tap", "s.txt:1: expected a target (px X Y or obj:PATH) after 'tap'"},
        {"at 1 tap Box", "s.txt:1: expected a target (px X Y or obj:PATH) after 'tap', got 'Box'"},
        {"at 1 move px 3", "s.txt:1: expected two pixel coordinates after 'px', got the end of the line"},
        {"at 1 down obj:", "s.txt:1: expected an object path (Name or Name/child) after 'obj:', got 'obj:'"},
        {"at 1 down obj:Board//Slot", "s.txt:1: expected an object path (Name or Name/child) after 'obj:'"},
        {"at 1 up px 1 2", "s.txt:1: unexpected 'px' after the command"},
        {"at 1 back obj:Box", "s.txt:1: unexpected 'obj:Box' after the command"},
        {"at 1 drag px 1 2 px 3 4",
         "s.txt:1: expected the drag's duration in seconds (0 or more), got the end"},
        {"at 1 drag px 1 2 0.5",
         "s.txt:1: expected a target (px X Y or obj:PATH) for the end of the drag, got '0.5'"},
        {"\n\nat 1 tap obj:\"Box", "s.txt:3: unterminated quote"},
    };
    for (const auto& c : cases) {
        ParsedScript parsed = parseInputScript(c.text, "s.txt");
        // Only as much of the message is compared as the table gives, so an entry may leave off
        // the tail, as the one for Board//Slot does. A message shorter than its entry still fails.
        EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error) << c.text;
        EXPECT_TRUE(parsed.script.commands.empty());
    }
}

namespace {

// The pointer as one frame sees it: `down` and `up` mark the frame of the change, `held` the state
// between them.
struct Sample {
    bool down, held, up;
    Vec2 position;
    // Compares the floats of the position exactly. That suits positions given literally in a
    // script; interpolated ones need a tolerance, as in the drag test.
    bool operator==(const Sample&) const = default;
};

/// Plays `text` for `frames` frames at 60 fps and records the sampled input of each frame.
std::vector<Sample> play(World& world, const char* text, int frames, std::string* error = nullptr) {
    ParsedScript parsed = parseInputScript(text, "s.txt");
    // ASSERT_TRUE can't be used here, because it returns without a value and this function returns
    // a vector.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.script);
    std::vector<Sample> samples;
    for (int i = 0; i < frames; ++i) {
        // Input is queued before world.frame() so that the same frame samples it. When the player
        // refuses, the loop ends before that frame runs, so the number of samples is the number of
        // completed frames.
        if (!player.play(i / 60.0, world.input(), worldTargetResolver(world))) {
            if (error) *error = player.error();
            break;
        }
        world.frame(1 / 60.f);
        const Input& in = world.input();
        samples.push_back(
            {in.getMouseButtonDown(), in.getMouseButton(), in.getMouseButtonUp(), in.mousePosition()});
    }
    return samples;
}

constexpr Sample idleAt(Vec2 p) {
    return {false, false, false, p};
}
// On the frame of the press the button counts as held too.
constexpr Sample downAt(Vec2 p) {
    return {true, true, false, p};
}
constexpr Sample heldAt(Vec2 p) {
    return {false, true, false, p};
}
// On the frame of the release the button is no longer held, so `up` stands alone.
constexpr Sample upAt(Vec2 p) {
    return {false, false, true, p};
}

} // namespace

// A command takes effect on the first frame that starts at or after its time. The down and move at
// 0.1 s share frame 6 and are seen as one press at (7, 8); 0.12 s lies between frames 7 and 8, so
// the release falls on frame 8.
TEST(ScriptPlayer, TapPressesOnItsFrameAndReleasesOnTheNext) {
    World world;
    // 0.05 s is the start of the fourth frame at 60 fps.
    auto samples =
        play(world, "at 0.05 tap px 100 200\nat 0.1 down px 5 6\nat 0.1 move px 7 8\nat 0.12 up", 9);
    const Vec2 tap{100, 200};
    EXPECT_EQ(samples, (std::vector<Sample>{idleAt({}), idleAt({}), idleAt({}), downAt(tap), upAt(tap),
                                            idleAt(tap), downAt({7, 8}), heldAt({7, 8}), upAt({7, 8})}));
}

TEST(ScriptPlayer, BackIsDownForOneFrameAndLeavesThePointerAlone) {
    World world;
    // Both commands are due on frame 3 (3 / 60 = 0.05 s), which checks that neither displaces or
    // delays the other.
    ScriptPlayer player(parseInputScript("at 0.05 back\nat 0.05 tap px 3 4", "s.txt").script);
    std::vector<int> backFrames;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(player.play(i / 60.0, world.input(), worldTargetResolver(world)));
        world.frame(1 / 60.f);
        if (world.input().getKeyDown(Key::Back)) backFrames.push_back(i);
        if (i == 3) {
            EXPECT_TRUE(world.input().getMouseButtonDown()) << "the tap of the same time";
        }
    }
    // A single entry also shows that the key press isn't repeated on the frames after it.
    EXPECT_EQ(backFrames, std::vector<int>{3});
}

TEST(ScriptPlayer, ALongPlayKeepsNoPlayedCommands) {
    World world;
    ScriptPlayer player;
    // As the autoplay does: a command a frame for a long time.
    for (int frame = 0; frame < 20000; ++frame) {
        // Only the time and the pixel position are set; the action and the kind of target stay at
        // their defaults.
        ScriptCommand tap;
        tap.time = frame / 60.0;
        tap.target.pixels = {10, 20};
        // The command is due at the very time played next, and the times never decrease, so
        // additions arrive already in order.
        player.add(tap);
        ASSERT_TRUE(player.play(frame / 60.0, world.input(), worldTargetResolver(world)));
        world.frame(1 / 60.f);
    }
    // Both totals go on counting commands that have been dropped, while the number kept stays
    // bounded however long the run is.
    EXPECT_EQ(player.playedCount(), 20000u);
    EXPECT_EQ(player.commandCount(), 20000u);
    EXPECT_LE(player.keptCount(), 128u);
}

TEST(ScriptPlayer, DragMovesEachFrameHoldsAtTheEndThenReleases) {
    World world;
    // Six frames of travel from (0, 0) to (60, 120), one frame held at the end, then the release.
    auto samples = play(world, "at 0 drag px 0 0 px 60 120 0.1", 9);
    // Fatal on a mismatch, since the checks below index the samples up to 8.
    ASSERT_EQ(samples.size(), 9u);
    EXPECT_EQ(samples[0], downAt({0, 0}));
    // The 0.1 s last 6 frames, so each step is a sixth of the way, (10, 20): frame 3 is at (30,
    // 60). The button stays held throughout, with no second press.
    for (int i = 1; i < 6; ++i) {
        const auto& sample = samples[static_cast<size_t>(i)];
        EXPECT_TRUE(sample.held && !sample.down && !sample.up) << i;
        EXPECT_NEAR(sample.position.x, 10.f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(sample.position.y, 20.f * static_cast<float>(i), 1e-3f) << i;
    }
    EXPECT_EQ(samples[6], heldAt({60, 120}));
    EXPECT_EQ(samples[7], upAt({60, 120}));
    EXPECT_EQ(samples[8], idleAt({60, 120}));
}

TEST(ScriptPlayer, ObjectTargetsAimThroughTheCameraOrAnInterfaceRectangle) {
    World world;
    SceneObject& camera = world.createObject("Cam");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    camera.setPosition({0, 0, -10});
    SceneObject& board = world.createObject("Board");
    world.createObject("Slot1", &board).setPosition({0, 0, 0});
    world.createObject("Off", &board).setActive(false);
    world.createObject("Button");
    // Returning false passes on an object that the resolver doesn't know; Slot1 is then aimed at
    // through the camera. For Button the point is (10 + 100 / 2, 20 + 40 / 2) = (60, 40).
    world.statics<TargetResolvers>().addRect(
        [](const SceneObject& o, float& x, float& y, float& w, float& h) {
            if (o.name != "Button") return false;
            x = 10, y = 20, w = 100, h = 40;
            return true;
        });

    // An empty `point` means that the target can't be resolved, and `why` is then the exact
    // reason; with a point the reason has to stay empty. Cam is the camera itself, at no distance
    // in front of it, and is reported as behind.
    struct Case {
        const char* path;
        std::optional<Vec2> point;
        const char* why;
    } cases[] = {
        {"Board/Slot1", Vec2{270, 480}, ""}, // the centre of the screen, straight ahead
        {"Button", Vec2{60, 40}, ""},        // the centre of its rectangle
        {"Nope", std::nullopt, "no active object named 'Nope'"},
        {"Board/Slot9", std::nullopt, "'Board' has no child 'Slot9'"},
        {"Board/Off", std::nullopt, "'Board/Off' is inactive"},
        {"Cam", std::nullopt, "behind the main camera"},
    };
    for (const auto& c : cases) {
        std::string why;
        auto point = resolveTarget(world, ScriptTarget::object(c.path), why);
        // Has to be fatal: past it, a resolved point implies an expected one, which makes reading
        // c.point valid.
        ASSERT_EQ(point.has_value(), c.point.has_value()) << c.path << ": " << why;
        if (point) {
            EXPECT_NEAR(point->x, c.point->x, 1e-3f) << c.path;
            EXPECT_NEAR(point->y, c.point->y, 1e-3f) << c.path;
        }
        EXPECT_EQ(why, c.why) << c.path;
    }
}

TEST(ScriptPlayer, AMissingTargetAtItsTimeStopsPlayNamingTheLine) {
    World world;
    // The object exists but is inactive, and a top-level name is looked up among active objects
    // only, so the reason reads as if there were none.
    world.createObject("Late").setActive(false);
    std::string error;
    // The script parses without error, as the name is resolved only when its command is due. The
    // 30 frames would reach the last tap at frame 12, so a short result shows that play stopped.
    auto samples = play(world, "at 0 tap px 1 1\n# wait\nat 0.1 tap obj:Late\nat 0.2 tap px 2 2", 30, &error);
    EXPECT_EQ(samples.size(), 6u); // frames 0..5 ran; the sixth starts at 0.1 s
    EXPECT_EQ(error, "s.txt:3: obj:Late not found at 0.1 s: no active object named 'Late'");
}
