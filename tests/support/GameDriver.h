#pragma once
// The game driver: a test plays the game as a player does. It owns a world with a store (in
// memory, or a file the test names), loads a scene, feeds pointer input at screen points,
// world points or objects, steps frames or game seconds, and reads the console and the store.
//
// Every input call runs the frames its gesture needs and returns once the game has seen it:
// tap = press on one frame, release on the next; drag = press, moves each frame, one frame
// held at the end, release; press/move/release = one frame each. Input goes through the same
// script player as `hatchline --script`, so a driver test and a script behave alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/ScriptPlayer.h"
#include "core/SaveRules.h"
#include "platform/core/World.h"

namespace hl::testing {

struct DriverOptions {
    int width = 540, height = 960;
    int fps = 60;
    std::uint64_t seed = 1;
    std::string savePath;               // empty: a store in memory
    std::vector<StoreSetting> settings; // as --set, before the first scene starts
    /// The program's rules, so that a game test fails where play would write a value the game
    /// itself refuses to load.
    std::vector<KeyRule> saveRules = hatchline::saveRules();
};

class GameDriver {
  public:
    /// Makes the world; no scene is loaded until loadScene.
    explicit GameDriver(std::vector<SceneFactory> buildList, DriverOptions options = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    World& world() { return *world_; }
    /// Loads a scene at once: its components are awake and enabled, first frames come next frame.
    void loadScene(int index);

    // --- pointer input (the test fails when a target cannot be found)
    void tap(Vec2 screen);
    void tapWorld(Vec3 position);
    void tapObject(std::string_view path);
    void drag(Vec2 from, Vec2 to, float seconds);
    void dragObjects(std::string_view from, std::string_view to, float seconds);
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release();
    /// The platform's back key (Escape), as a script's `back` line.
    void pressBack();

    /// Where a tap on the object at `path` ("Board/Slot1") lands; nullopt with the reason.
    std::optional<Vec2> screenPointOf(std::string_view path, std::string* why = nullptr);
    std::optional<Vec2> screenPointOfWorld(Vec3 position, std::string* why = nullptr);

    // --- time
    void stepFrames(int count);
    /// Steps frames until `gameSeconds` of game time have passed; fails the test when game
    /// time stands still for a second of frames (time scale 0), or two minutes behind an ad.
    void stepSeconds(double gameSeconds);
    std::uint64_t frames() const { return frames_; }
    double runnerTime() const { return static_cast<double>(frames_) * delta_; }

    // --- what the player would see and what is saved
    Console& console() { return world_->console(); }
    /// Captured console lines at `level` or above.
    std::vector<std::string> logLines(LogLevel level = LogLevel::Info) const;
    /// True when a captured line contains `text`.
    bool logged(std::string_view text) const;
    KeyValueStore& store() { return world_->store(); }

  private:
    void gesture(ScriptCommand command);
    void stepFrame();

    std::unique_ptr<World> world_;
    DriverOptions options_;
    ScriptPlayer player_;
    double delta_;
    std::uint64_t frames_ = 0;
};

} // namespace hl::testing
