/*
 * Turns script text into a list of pointer commands ordered by time. loadInputScript checks and
 * reads the file, parseInputScript goes through it line by line, tokenize cuts a line into words,
 * and parseCommand reads those through a LineParser. The helpers report a parse error as bare
 * text, and parseInputScript adds the file and line in one place. The first error ends the parse
 * and leaves the command list empty.
 */
#include "app/runner/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/console/Quoted.h"
#include "platform/math/Numbers.h"

namespace hl {

namespace {

// The whole word has to be the number: "1.5s" stops at the s and fails. from_chars ignores the
// locale and takes no leading plus, but it does accept "inf" and "nan", hence the finite check.
bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

/// Splits on blanks; double quotes keep blanks inside a word; `#` outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<std::string>& words) {
    // A quote may open in the middle of a word: obj:"Level Button" becomes the single word
    // obj:Level Button.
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
        // Also cuts a word short: `up#now` yields `up`.
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        // Set before the quote is looked at, so a bare pair of quotes counts as an empty word.
        inWord = true;
        if (c == '"')
            inQuote = true;
        else
            word += c;
    }
    if (inWord) words.push_back(word);
    return !inQuote;
}

// A cursor over one line's words. It keeps a reference, so the vector must outlive it. When a read
// fails the cursor stays on the word that did not fit, which lets gotText name it in the error.
class LineParser {
  public:
    LineParser(const std::vector<std::string>& words) : words_(words) {}

    bool atEnd() const { return at_ >= words_.size(); }
    std::string gotText() const { return atEnd() ? "the end of the line" : quotedText(words_[at_]); }
    // Needs a word to be left; callers make sure of that before calling.
    const std::string& take() { return words_[at_++]; }

    // The cursor moves on only after the word has parsed.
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
            // The first number may already be consumed when the second fails, so `px 10 abc`
            // reports "abc".
            if (!number(x) || !number(y)) {
                error = "expected two pixel coordinates after 'px', got " + gotText();
                return false;
            }
            out = ScriptTarget::at({static_cast<float>(x), static_cast<float>(y)});
            return true;
        }
        if (word.starts_with("obj:")) {
            std::string path = word.substr(4);
            // Refuses paths with an empty part, such as "/Board", "Board/" or "Board//Slot1".
            if (path.empty() || path.front() == '/' || path.back() == '/' ||
                path.find("//") != std::string::npos) {
                error = "expected an object path (Name or Name/child) after 'obj:', got " + quotedText(word);
                return false;
            }
            ++at_;
            out = ScriptTarget::object(std::move(path));
            return true;
        }
        error = expected + ", got " + quotedText(word);
        return false;
    }

  private:
    const std::vector<std::string>& words_;
    size_t at_ = 0;
};

/// One command line; on failure `error` says what was expected (without file and line).
bool parseCommand(const std::vector<std::string>& words, ScriptCommand& out, std::string& error) {
    // `words` must hold at least one word; parseInputScript skips blank and comment lines before
    // it gets here.
    LineParser p(words);
    if (p.take() != "at") {
        // take has already moved past the first word, so the message names words.front() and not
        // gotText.
        error = "expected 'at TIME ACTION ...', got " + quotedText(words.front());
        return false;
    }
    if (!p.seconds(out.time)) {
        error = "expected a time in seconds (0 or more) after 'at', got " + p.gotText();
        return false;
    }
    if (p.atEnd()) {
        error = "expected tap, down, move, up, drag or back after the time";
        return false;
    }
    const std::string action = p.take();
    if (action == "tap" || action == "down" || action == "move") {
        out.action = action == "tap"
                         ? ScriptCommand::Action::Tap
                         : (action == "down" ? ScriptCommand::Action::Down : ScriptCommand::Action::Move);
        if (!p.target(out.target, "after " + quotedText(action), error)) return false;
    } else if (action == "up") {
        out.action = ScriptCommand::Action::Up;
    } else if (action == "back") {
        out.action = ScriptCommand::Action::Back;
    } else if (action == "drag") {
        out.action = ScriptCommand::Action::Drag;
        // The order is fixed: start, end, then duration. `||` stops at the first target that
        // fails, so its message is kept.
        if (!p.target(out.target, "after 'drag'", error) ||
            !p.target(out.to, "for the end of the drag", error))
            return false;
        if (!p.seconds(out.seconds)) {
            error = "expected the drag's duration in seconds (0 or more), got " + p.gotText();
            return false;
        }
    } else {
        error = "expected tap, down, move, up, drag or back, got " + quotedText(action);
        return false;
    }
    // Leftover words are an error for every action: `at 1 up px 1 2` is refused because `up` takes
    // no target.
    if (!p.atEnd()) {
        error = "unexpected " + p.gotText() + " after the command";
        return false;
    }
    return true;
}

} // namespace

namespace {
// 16 x 1,048,576 = 16,777,216 bytes; the message in loadInputScript states the same limit in
// words.
constexpr std::uintmax_t kMostScriptBytes = 16u << 20;
} // namespace

std::string linePrefix(const std::string& scriptName, int line) {
    // A command made in code has no line to point at. Script text without a name still gets a
    // prefix, as in "script:3: ".
    if (line <= 0) return {};
    return (scriptName.empty() ? std::string("script") : scriptName) + ":" + std::to_string(line) + ": ";
}

std::string ScriptTarget::text() const {
    if (kind == Kind::Object) {
        // Cut and escaped as quoted text is, without the quotes.
        const std::string shown = quotedText(path);
        // Drops the first and last character, which are the quotes.
        return "obj:" + shown.substr(1, shown.size() - 2);
    }
    return "px " + floatText(pixels.x) + " " + floatText(pixels.y);
}

ParsedScript parseInputScript(std::string_view text, std::string name) {
    ParsedScript result;
    result.script.name = std::move(name);
    int lineNumber = 0;
    // The second condition lets empty text through once: it counts as one blank line and gives a
    // good script without commands.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line feed; the rest then becomes empty and the loop ends. A
        // line feed at the very end adds no extra line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Accepts files with CRLF line ends.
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
        // The text is the signal here, not parseCommand's result, so each way that function fails
        // has to set it.
        if (!error.empty()) {
            result.error = linePrefix(result.script.name, lineNumber) + error;
            // A caller that overlooks the error gets no half of a script to play.
            result.script.commands.clear();
            return result;
        }
        result.script.commands.push_back(std::move(command));
    }
    // Lines may stand in any order. The sort has to be stable so that a `down` and an `up` of
    // equal time stay as written.
    std::stable_sort(result.script.commands.begin(), result.script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

ParsedScript loadInputScript(const std::string& path) {
    ParsedScript result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Directories, pipes and devices are refused before opening, since reading a pipe could block.
    // A missing file passes this test and fails at the open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        result.error = quotedText(path) + ": the script is not a regular file";
        return result;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) > kMostScriptBytes) {
        result.error = quotedText(path) + ": the script is larger than 16 MiB";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = quotedText(path) + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, yet str() still gives an empty string, which
    // parses as a script without commands.
    text << in.rdbuf();
    return parseInputScript(text.str(), path);
}

} // namespace hl
