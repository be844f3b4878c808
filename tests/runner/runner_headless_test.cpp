// The headless runner on the demo scene: scripts reach the game's input, dumps show the result.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PointerProbe.h"
#include "app/runner/HeadlessRunner.h"
#include "support/TempDir.h"

#include "platform/render/Portrait.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace hl;
using namespace hl::testing;
using json = nlohmann::ordered_json;

namespace {

// Runs the headless runner inside the test process and checks its exit status, its two output
// streams and the JSON dump it leaves. Scripts are written to a scratch folder, played against
// scenes given as factories, and judged by the dump or by the samples a probe collected on the
// way. Every run goes through the fixture's `run`, which fills in missing paths and removes the
// dump afterwards. The save stays in place, so a second run in the same test finds what the first
// one stored.
struct Result {
    int status;
    std::string out, err;
    json dump;
};

class Headless : public ::testing::Test {
  protected:
    // Each call writes to the same file name, so a second script in one test replaces the first.
    // The unnamed stream closes at the end of its statement, which puts the text on disk before
    // the path is returned.
    std::string writeScript(const std::string& text) {
        const std::string path = dir.file("s.txt");
        std::ofstream(path) << text;
        return path;
    }

    /// Runs with a dump and a save in the scratch folder.
    Result run(RunOptions options, std::vector<SceneFactory> scenes) {
        options.headless = true;
        // Only empty paths are filled in, so a test can still name its own files.
        if (options.dumpPath.empty()) options.dumpPath = dir.file("dump.json");
        if (options.savePath.empty()) options.savePath = dir.file("save.db");
        std::ostringstream out, err;
        // Braced initialisers are evaluated left to right, so `runHeadless` has finished before
        // the two streams are read. With function-call arguments that order would not be promised.
        Result r{runHeadless(options, std::move(scenes), out, err), out.str(), err.str(), {}};
        std::ifstream dumpFile(options.dumpPath);
        // With exceptions off, a broken dump gives a discarded value instead of throwing; with no
        // file at all, `dump` stays null.
        if (dumpFile) r.dump = json::parse(dumpFile, nullptr, false);
        // Removed so that a later run which ends before writing a dump cannot be judged by this
        // one.
        std::remove(options.dumpPath.c_str());
        return r;
    }

    // Returns a reference into `dump`, which therefore has to outlive it. A missing path fails the
    // test but does not stop it, so calling this alone already checks that an object exists.
    static const json& object(const json& dump, const std::string& path) {
        for (const auto& o : dump.at("objects"))
            if (o.at("path") == path) return o;
        // Static because a reference to it is returned.
        static const json none;
        ADD_FAILURE() << "no object " << path << " in the dump";
        return none;
    }

    TempDir dir;
    std::shared_ptr<std::vector<PointerSample>> samples = std::make_shared<std::vector<PointerSample>>();
};

} // namespace

TEST_F(Headless, ATapOnAnObjectPressesAtItsScreenPointOnItsFrame) {
    RunOptions options;
    options.seconds = 1;
    options.scriptPath = writeScript("at 0.5 tap obj:Box\n");
    Result r = run(options, {demoWithProbe(samples)});
    ASSERT_EQ(r.status, 0) << r.err;

    const json& box = object(r.dump, "Box");
    ASSERT_EQ(samples->size(), 2u);
    // Runner frame 30 starts at 0.5 s; it is the world's 31st frame.
    EXPECT_EQ((*samples)[0].frame, 31u);
    EXPECT_TRUE((*samples)[0].down);
    // The dump gives the box's screen point after the run, the sample its point at the tap; they
    // agree as long as neither the box nor the camera moves in between.
    EXPECT_FLOAT_EQ((*samples)[0].position.x, box["screen"][0].get<float>());
    EXPECT_FLOAT_EQ((*samples)[0].position.y, box["screen"][1].get<float>());
    EXPECT_EQ((*samples)[1].frame, 32u);
    EXPECT_TRUE((*samples)[1].up);
    EXPECT_NE(r.out.find("script 1 of 1 commands"), std::string::npos) << r.out;
}

TEST_F(Headless, TheDumpReadsEachLabelAsThePlayerSeesIt) {
    RunOptions options;
    options.seconds = 1;
    // Both taps go to the same button 0.3 s apart, so the first is released well before the second
    // presses and the label counts two.
    options.scriptPath = writeScript("at 0.2 tap obj:Canvas/TapButton\nat 0.5 tap obj:Canvas/TapButton\n");
    Result r = run(options, {buildDemoScene});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(object(r.dump, "Canvas/TapLabel")["text"], "Taps: 2");
    EXPECT_EQ(object(r.dump, "Canvas/TapButton/Text")["text"], "Tap me");
    EXPECT_FALSE(object(r.dump, "Canvas/TapButton").contains("text")) << "only labels carry a text";
}

TEST_F(Headless, TheDumpNamesWhosePictureAnImageShows) {
    SceneFactory scene = [](World& world) {
        SceneObject& model = world.createObject("Model");
        model.addComponent<MeshRenderer>().mesh = Mesh::primitive(PrimitiveKind::Cube);
        // The picture gets a name other than its model's, so the dump can only say "Box" by
        // reading it from the picture.
        auto picture = capturePortrait(model, "Box");
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (const char* name : {"Face", "Outline", "Plain"}) {
            Image& image = world.createObject(name, &canvas).addComponent<Image>();
            // The first letter picks the case: Face gets the picture alone, Outline the picture
            // and the silhouette flag, Plain neither.
            if (name[0] != 'P') image.portrait = picture;
            image.silhouette = name[0] == 'O';
        }
    };
    RunOptions options;
    options.seconds = 0.1;
    Result r = run(options, {scene});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(object(r.dump, "Canvas/Face")["picture"], "Box");
    EXPECT_FALSE(object(r.dump, "Canvas/Face").contains("silhouette"));
    EXPECT_EQ(object(r.dump, "Canvas/Outline")["picture"], "Box");
    EXPECT_EQ(object(r.dump, "Canvas/Outline")["silhouette"], true);
    EXPECT_FALSE(object(r.dump, "Canvas/Plain").contains("picture"))
        << "a plain image shows no one's picture";
}

TEST_F(Headless, ADragCarriesTheMarkerAcrossTheBoard) {
    RunOptions options;
    options.seconds = 2;
    options.scriptPath = writeScript("at 0.2 drag obj:Box obj:Board/Slot3 0.5\n");
    Result r = run(options, {demoWithProbe(samples)});
    ASSERT_EQ(r.status, 0) << r.err;

    const json& marker = object(r.dump, "Marker");
    const json& slot = object(r.dump, "Board/Slot3");
    // Only x and z are compared; the marker's height over the slot is left open.
    EXPECT_NEAR(marker["position"][0].get<float>(), slot["position"][0].get<float>(), 1e-3f);
    EXPECT_NEAR(marker["position"][2].get<float>(), slot["position"][2].get<float>(), 1e-3f);
    // A drag of 0.5 s at 60 fps travels for 30 frames, and the button is down on each of them.
    ASSERT_GE(samples->size(), 30u);
    // The last sample is left out because it is the release, which need not move any further. All
    // the others must step to the right, which shows a steady path and not a jump to the slot.
    for (size_t i = 1; i + 1 < samples->size(); ++i)
        EXPECT_GT((*samples)[i].position.x, (*samples)[i - 1].position.x) << "frame " << (*samples)[i].frame;
}

TEST_F(Headless, AMissingTargetStopsTheRunNamingTheLine) {
    RunOptions options;
    options.seconds = 3;
    options.scriptPath = writeScript("at 0 tap obj:Box\n\nat 1 tap obj:Board/Slot7\n");
    Result r = run(options, {demoWithProbe(samples)});
    // Status 1 marks a run that began and then failed; input refused before the first frame gives
    // 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "hatchline: " + dir.file("s.txt") +
                         ":3: obj:Board/Slot7 not found at 1 s: 'Board' has no child "
                         "'Slot7'\n");
    // The target is looked up when its command falls due, so 1 s at 60 fps has played, 60 frames
    // of the 180 asked for.
    EXPECT_EQ(r.dump["frames"], 60); // the dump shows where it stopped
}

TEST_F(Headless, BadInputEndsBeforeAnyFrameWithStatus2) {
    RunOptions badScript;
    // The first command is good, yet nothing plays: the whole script is checked before the run
    // starts.
    badScript.scriptPath = writeScript("at 0 tap obj:Box\nat 1 jump\n");
    Result r = run(badScript, {demoWithProbe(samples)});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "hatchline: " + dir.file("s.txt") +
                         ":2: expected tap, down, move, up, drag or back, got 'jump'\n");
    EXPECT_TRUE(r.out.empty());

    RunOptions badScene;
    // Scenes count from 0, so with two in the list 2 is the first index out of range.
    badScene.scene = 2;
    r = run(badScene, {buildDemoScene, buildDemoScene});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "hatchline: --scene 2: the build list has 2 scenes\n");
}

TEST_F(Headless, DumpShape) {
    auto scene = [](World& world) {
        buildDemoScene(world);
        SceneObject& hidden = world.createObject("Hidden", world.find("Board"));
        hidden.setActive(false);
        hidden.setLayer(Layers::kUI);
        hidden.tag = "Secret";
        hidden.setLocalPosition({0, 1, 0});
    };
    RunOptions options;
    // 0.25 s at 20 fps is 5 frames of 0.05 s, which gives the frame count and the game time
    // checked below.
    options.seconds = 0.25;
    options.fps = 20;
    // Picks the second factory, the only one that creates "Hidden".
    options.scene = 1;
    Result r = run(options, {buildDemoScene, scene});
    ASSERT_EQ(r.status, 0) << r.err;

    const json& d = r.dump;
    std::vector<std::string> keys;
    for (const auto& [key, value] : d.items())
        keys.push_back(key);
    // `ordered_json` keeps the keys as they stand in the file, so this checks their order as well
    // as their names.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"scene", "frames", "gameTime", "timeScale", "store", "objects"}));
    EXPECT_EQ(d["scene"], 1);
    EXPECT_EQ(d["frames"], 5);
    EXPECT_EQ(d["gameTime"], 0.25);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_TRUE(d["store"].is_object());

    // A copy, so that "screen" can be checked by size and then dropped before the exact
    // comparison.
    json hidden = object(d, "Board/Hidden");
    EXPECT_EQ(hidden["screen"].size(), 2u); // where an obj: target would aim, active or not
    hidden.erase("screen");
    // The position is in world space: the local (0, 1, 0) under Board comes out as (0, 1, 2).
    EXPECT_EQ(hidden, (json{{"path", "Board/Hidden"},
                            {"name", "Hidden"},
                            {"active", false},
                            {"activeInHierarchy", false},
                            {"tag", "Secret"},
                            {"layer", "UI"},
                            {"position", {0.0, 1.0, 2.0}}}));
    EXPECT_TRUE(object(d, "Main Camera")["screen"].is_null()); // nothing to aim at from inside the camera
    EXPECT_EQ(object(d, "Main Camera")["tag"], "MainCamera");
}

TEST_F(Headless, RunnerSecondsEndAPausedGame) {
    struct Pause : ComponentBase<Pause> {
        // Set in `awake`, so no frame ever adds game time.
        void awake() override { world().time().timeScale = 0; }
    };
    auto scene = [](World& world) {
        buildDemoScene(world);
        world.createObject("Pause").addComponent<Pause>();
    };
    RunOptions options;
    options.seconds = 1.5;
    Result r = run(options, {scene});
    ASSERT_EQ(r.status, 0) << r.err;
    // The run's length is counted in runner time, 1.5 s at 60 fps, or a paused game would never
    // reach its end.
    EXPECT_EQ(r.dump["frames"], 90);
    EXPECT_EQ(r.dump["gameTime"], 0.0);
    EXPECT_EQ(r.dump["timeScale"], 0.0);
    // `rfind` from position 0 finds the text only at the very start, so this reads as "starts
    // with".
    EXPECT_EQ(r.out.rfind("hatchline: 90 frames at 60 fps, game time 0 s, time scale 0, scene 0", 0), 0u)
        << r.out;
}

TEST_F(Headless, SettingsReachTheStoreBeforeTheSceneAndAreSaved) {
    struct ReadsLevel : ComponentBase<ReadsLevel> {
        // The level goes into the object's name, so the dump shows what the store held at `awake`.
        // Settings applied too late would leave the name "Level-1".
        void awake() override {
            object().name = "Level" + std::to_string(world().store().getInt("level", -1));
        }
    };
    auto scene = [](World& world) { world.createObject("Reader").addComponent<ReadsLevel>(); };
    RunOptions options;
    options.seconds = 0.1;
    options.settings =
        parseOptions({"--set", "level=int:7", "--set", "money=float:0.1", "--set", "name=str:Rex"})
            .options.settings;
    Result r = run(options, {scene});
    ASSERT_EQ(r.status, 0) << r.err;
    // The money has to read back as the double 0.1; a float widened with all its digits,
    // 0.10000000149, would not match.
    EXPECT_EQ(r.dump["store"], (json{{"level", {{"type", "int"}, {"value", 7}}},
                                     {"money", {{"type", "float"}, {"value", 0.1}}},
                                     {"name", {{"type", "str"}, {"value", "Rex"}}}}));
    // The lookup is the check: it fails the test if no object has this name.
    object(r.dump, "Level7");

    options.settings.clear(); // the next run finds them in the save
    r = run(options, {scene});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["store"]["level"]["value"], 7);
}
