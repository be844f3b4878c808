#include "app/runner/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TargetResolvers.h"
#include "platform/math/Numbers.h"

namespace hl {

namespace {

// Slack for comparing runner times built from sums of a float frame delta.
constexpr double kTimeEpsilon = 1e-6;

bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

/// Splits on blanks; double quotes keep blanks inside a word; `#` outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false, inQuote = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"')
                inQuote = false;
            else
                word += c;
            continue;
        }
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"')
            inQuote = true;
        else
            word += c;
    }
    if (inWord) words.push_back(word);
    return !inQuote;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

class LineParser {
  public:
    LineParser(const std::vector<std::string>& words) : words_(words) {}

    bool atEnd() const { return at_ >= words_.size(); }
    std::string gotText() const { return atEnd() ? "the end of the line" : quoted(words_[at_]); }
    const std::string& take() { return words_[at_++]; }

    bool number(double& out) { return !atEnd() && parseNumber(words_[at_], out) && (++at_, true); }
    /// A number of seconds, 0 or more.
    bool seconds(double& out) {
        double value = 0;
        if (atEnd() || !parseNumber(words_[at_], value) || value < 0) return false;
        out = value;
        ++at_;
        return true;
    }

    /// `px X Y` or `obj:PATH`; on failure `error` says what was expected.
    /// `context` says where the target belongs: "after 'tap'".
    bool target(ScriptTarget& out, const std::string& context, std::string& error) {
        const std::string expected = "expected a target (px X Y or obj:PATH) " + context;
        if (atEnd()) {
            error = expected;
            return false;
        }
        const std::string& word = words_[at_];
        if (word == "px") {
            ++at_;
            double x = 0, y = 0;
            if (!number(x) || !number(y)) {
                error = "expected two pixel coordinates after 'px', got " + gotText();
                return false;
            }
            out = ScriptTarget::at({static_cast<float>(x), static_cast<float>(y)});
            return true;
        }
        if (word.starts_with("obj:")) {
            std::string path = word.substr(4);
            if (path.empty() || path.front() == '/' || path.back() == '/' ||
                path.find("//") != std::string::npos) {
                error = "expected an object path (Name or Name/child) after 'obj:', got " + quoted(word);
                return false;
            }
            ++at_;
            out = ScriptTarget::object(std::move(path));
            return true;
        }
        error = expected + ", got " + quoted(word);
        return false;
    }

  private:
    const std::vector<std::string>& words_;
    size_t at_ = 0;
};

/// One command line; on failure `error` says what was expected (without file and line).
bool parseCommand(const std::vector<std::string>& words, ScriptCommand& out, std::string& error) {
    LineParser p(words);
    if (p.take() != "at") {
        error = "expected 'at TIME ACTION ...', got " + quoted(words.front());
        return false;
    }
    if (!p.seconds(out.time)) {
        error = "expected a time in seconds (0 or more) after 'at', got " + p.gotText();
        return false;
    }
    if (p.atEnd()) {
        error = "expected tap, down, move, up or drag after the time";
        return false;
    }
    const std::string action = p.take();
    if (action == "tap" || action == "down" || action == "move") {
        out.action = action == "tap"
                         ? ScriptCommand::Action::Tap
                         : (action == "down" ? ScriptCommand::Action::Down : ScriptCommand::Action::Move);
        if (!p.target(out.target, "after " + quoted(action), error)) return false;
    } else if (action == "up") {
        out.action = ScriptCommand::Action::Up;
    } else if (action == "drag") {
        out.action = ScriptCommand::Action::Drag;
        if (!p.target(out.target, "after 'drag'", error) ||
            !p.target(out.to, "for the end of the drag", error))
            return false;
        if (!p.seconds(out.seconds)) {
            error = "expected the drag's duration in seconds (0 or more), got " + p.gotText();
            return false;
        }
    } else {
        error = "expected tap, down, move, up or drag, got " + quoted(action);
        return false;
    }
    if (!p.atEnd()) {
        error = "unexpected " + p.gotText() + " after the command";
        return false;
    }
    return true;
}

std::string where(const std::string& name, int line) {
    if (line <= 0) return {};
    return (name.empty() ? std::string("script") : name) + ":" + std::to_string(line) + ": ";
}

} // namespace

std::string ScriptTarget::text() const {
    if (kind == Kind::Object) return "obj:" + path;
    return "px " + floatText(pixels.x) + " " + floatText(pixels.y);
}

ParsedScript parseInputScript(std::string_view text, std::string name) {
    ParsedScript result;
    result.script.name = std::move(name);
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string> words;
        std::string error;
        ScriptCommand command;
        command.line = lineNumber;
        if (!tokenize(line, words))
            error = "unterminated quote";
        else if (words.empty())
            continue;
        else
            parseCommand(words, command, error);
        if (!error.empty()) {
            result.error = where(result.script.name, lineNumber) + error;
            result.script.commands.clear();
            return result;
        }
        result.script.commands.push_back(std::move(command));
    }
    std::stable_sort(result.script.commands.begin(), result.script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

ParsedScript loadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParsedScript result;
        result.error = path + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), path);
}

std::optional<Vec2> resolveTarget(World& world, const ScriptTarget& target, std::string& why) {
    if (target.kind == ScriptTarget::Kind::Pixels) return target.pixels;
    SceneObject* object = findObjectPath(world, target.path, &why);
    if (!object) return std::nullopt;
    return screenPointOf(*object, &why);
}

TargetResolver worldTargetResolver(World& world) {
    return
        [&world](const ScriptTarget& target, std::string& why) { return resolveTarget(world, target, why); };
}

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

void ScriptPlayer::add(ScriptCommand command) {
    auto& list = script_.commands;
    auto at = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(next_), list.end(), command.time,
                               [](double t, const ScriptCommand& c) { return t < c.time; });
    list.insert(at, std::move(command));
}

bool ScriptPlayer::fail(const ScriptCommand& command, const ScriptTarget& target, const std::string& why) {
    error_ = where(script_.name, command.line) + target.text() + " not found at " +
             floatText(static_cast<float>(command.time)) + " s: " + why;
    return false;
}

void ScriptPlayer::push(Input& input, PointerEvent::Kind kind, Vec2 at) {
    PointerEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    input.push(e);
    pointer_ = at;
}

void ScriptPlayer::advanceGestures(double now, Input& input) {
    using Kind = PointerEvent::Kind;
    for (auto& g : gestures_) {
        const double progress = g.seconds > 0 ? (now - g.start) / g.seconds : 1.0;
        if (g.tap || g.atEnd) {
            push(input, Kind::MouseUp, g.to);
            g.done = true;
        } else if (progress + kTimeEpsilon >= 1.0) {
            // One frame held at the end before letting go, as a finger rests before it lifts.
            push(input, Kind::MouseMove, g.to);
            g.atEnd = true;
        } else {
            push(input, Kind::MouseMove, g.from + (g.to - g.from) * static_cast<float>(progress));
        }
    }
    std::erase_if(gestures_, [](const Gesture& g) { return g.done; });
}

bool ScriptPlayer::play(double now, Input& input, const TargetResolver& resolve) {
    using Kind = PointerEvent::Kind;
    using Action = ScriptCommand::Action;
    if (!error_.empty()) return false;
    // Gestures begun on earlier frames go first, so a tap's release comes before a later press.
    advanceGestures(now, input);

    auto& list = script_.commands;
    while (next_ < list.size() && list[next_].time <= now + kTimeEpsilon) {
        const ScriptCommand command = list[next_];
        std::string why;
        std::optional<Vec2> from, to;
        if (command.action != Action::Up && !(from = resolve(command.target, why)))
            return fail(command, command.target, why);
        if (command.action == Action::Drag && !(to = resolve(command.to, why)))
            return fail(command, command.to, why);
        ++next_;
        switch (command.action) {
        case Action::Tap:
            push(input, Kind::MouseDown, *from);
            gestures_.push_back({true, *from, *from, now, 0});
            break;
        case Action::Down:
            push(input, Kind::MouseDown, *from);
            break;
        case Action::Move:
            push(input, Kind::MouseMove, *from);
            break;
        case Action::Up:
            push(input, Kind::MouseUp, pointer_.value_or(input.mousePosition()));
            break;
        case Action::Drag:
            push(input, Kind::MouseDown, *from);
            // Timed from the frame it starts on, which may come a little after its time.
            gestures_.push_back({false, *from, *to, now, command.seconds});
            break;
        }
    }
    return true;
}

} // namespace hl
