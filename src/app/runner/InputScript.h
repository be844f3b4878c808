#pragma once
// Input scripts: timed pointer input, one command a line, `#` starts a comment.
//
//   at T tap TARGET            down this frame, up on the next
//   at T down TARGET
//   at T move TARGET
//   at T up                    at the pointer's last position
//   at T drag TARGET TARGET S  down at the first, moves each frame for S seconds to the second,
//                              held there one frame, up
//
// T is runner seconds. TARGET is `px X Y` (pixels from the bottom-left corner) or `obj:PATH`
// ("Board/Slot1/Platform"; quote names with spaces: obj:"Level Button"). A command is played
// on the first frame that starts at or after its time.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/math/Vec.h"

namespace hl {

class Input;
class World;

struct ScriptTarget {
    enum class Kind { Pixels, Object };
    Kind kind = Kind::Pixels;
    Vec2 pixels;
    std::string path; // Kind::Object

    static ScriptTarget at(Vec2 pixels) { return {Kind::Pixels, pixels, {}}; }
    static ScriptTarget object(std::string path) { return {Kind::Object, {}, std::move(path)}; }
    /// As a script writes it: "px 10 20", "obj:Board/Slot1".
    std::string text() const;
};

struct ScriptCommand {
    enum class Action { Tap, Down, Move, Up, Drag };
    double time = 0;
    Action action = Action::Tap;
    ScriptTarget target; // Up has none
    ScriptTarget to;     // Drag only
    double seconds = 0;  // Drag only
    int line = 0;        // in the script file; 0 for commands made in code
};

struct InputScript {
    std::string name;                    // the file, for error lines
    std::vector<ScriptCommand> commands; // by time; commands of equal time keep their order
};

struct ParsedScript {
    InputScript script;
    std::string error; // "FILE:LINE: what was expected"; empty when good
    bool ok() const { return error.empty(); }
};

ParsedScript parseInputScript(std::string_view text, std::string name);
ParsedScript loadInputScript(const std::string& path);

/// The screen point of a target now, or nullopt with the reason in `why`.
using TargetResolver = std::function<std::optional<Vec2>(const ScriptTarget&, std::string& why)>;

/// `px` targets as written; `obj:` targets found in `world` (findObjectPath) and aimed at with
/// screenPointOf (an interface element's centre, else the world position through the main camera).
std::optional<Vec2> resolveTarget(World& world, const ScriptTarget& target, std::string& why);
TargetResolver worldTargetResolver(World& world);

/// Plays a script into an input queue, frame by frame, as mouse events.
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
    size_t commandCount() const { return script_.commands.size(); }
    size_t playedCount() const { return next_; }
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

    InputScript script_;
    size_t next_ = 0;
    std::vector<Gesture> gestures_; // taps waiting for their release, drags under way
    std::optional<Vec2> pointer_;   // where the last event went
    std::string error_;
};

} // namespace hl
