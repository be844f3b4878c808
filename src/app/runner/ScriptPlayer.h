#pragma once
// Plays an input script into a world's input queue, frame by frame, as mouse events.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/InputScript.h"
#include "platform/input/PointerEvent.h"

namespace hl {

class Input;
class World;

/// The screen point of a target now, or nullopt with the reason in `why`.
using TargetResolver = std::function<std::optional<Vec2>(const ScriptTarget&, std::string& why)>;

/// `px` targets as written; `obj:` targets found in `world` (findObjectPath) and aimed at with
/// screenPointOf (an interface element's centre, else the world position through the main camera).
std::optional<Vec2> resolveTarget(World& world, const ScriptTarget& target, std::string& why);
TargetResolver worldTargetResolver(World& world);

/// Feeds a script's commands into an input queue as their times come.
class ScriptPlayer {
  public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(InputScript script);

    /// Adds a command (kept in time order after those already due at its time).
    void add(ScriptCommand command);
    /// Before a frame that starts at runner time `now`: pushes the events due into `input`.
    /// False when a target cannot be resolved; error() then names the line.
    bool play(double now, Input& input, const TargetResolver& resolve);

    /// Nothing left to start and no gesture under way.
    bool idle() const { return next_ >= script_.commands.size() && gestures_.empty(); }
    /// Commands given so far (played ones included) and played so far.
    size_t commandCount() const { return dropped_ + script_.commands.size(); }
    size_t playedCount() const { return dropped_ + next_; }
    /// Commands held in memory: those not yet played, and at most as many played ones.
    size_t keptCount() const { return script_.commands.size(); }
    const std::string& error() const { return error_; }

  private:
    struct Gesture {
        bool tap = false;
        Vec2 from, to;
        double start = 0, seconds = 0;
        bool atEnd = false; // a drag that has reached its end point; it lets go on the next frame
        bool done = false;
    };
    bool fail(const ScriptCommand& command, const ScriptTarget& target, const std::string& why);
    void push(Input& input, PointerEvent::Kind kind, Vec2 at);
    void advanceGestures(double now, Input& input);

    void dropPlayed();

    InputScript script_;
    size_t next_ = 0;
    size_t dropped_ = 0;            // played commands no longer kept: a long autoplay adds commands for hours
    std::vector<Gesture> gestures_; // taps waiting for their release, drags under way
    std::optional<Vec2> pointer_;   // where the last event went
    std::string error_;
};

} // namespace hl
