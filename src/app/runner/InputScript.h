#pragma once
// Input scripts: timed pointer input, one command a line, `#` starts a comment.
//
//   at T tap TARGET            down this frame, up on the next
//   at T down TARGET
//   at T move TARGET
//   at T up                    at the pointer's last position
//   at T drag TARGET TARGET S  down at the first, moves each frame for S seconds to the second,
//                              held there one frame, up
//   at T back                  the platform's back key (Escape on a desktop)
//
// T is runner seconds. TARGET is `px X Y` (pixels from the bottom-left corner) or `obj:PATH`
// ("Board/Slot1/Platform"; quote names with spaces: obj:"Level Button"). A command is played
// on the first frame that starts at or after its time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace hl {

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
    enum class Action { Tap, Down, Move, Up, Drag, Back };
    double time = 0;
    Action action = Action::Tap;
    ScriptTarget target; // Up and Back have none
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

/// "FILE:LINE: " for error lines; empty for line 0 (commands made in code).
std::string linePrefix(const std::string& scriptName, int line);

ParsedScript parseInputScript(std::string_view text, std::string name);
ParsedScript loadInputScript(const std::string& path);

} // namespace hl
