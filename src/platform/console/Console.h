#pragma once
// The console: log, warning and error lines, with a capture hook for tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Console {
  public:
    using Sink = std::function<void(const LogLine&)>;

    void log(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void write(LogLevel level, std::string_view text);

    /// Lines below this level are dropped (Debug lines are off by default).
    void setMinimumLevel(LogLevel level) { minimum_ = level; }
    /// Echo lines to stderr (on by default; the runner and tests may turn it off).
    void setEcho(bool echo) { echo_ = echo; }
    /// Every line is also kept in memory while capturing (tests read `captured()`).
    void setCapture(bool capture) { capture_ = capture; }
    const std::vector<LogLine>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    /// Extra sink (the front end's overlay, a test's hook).
    void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    LogLevel minimum_ = LogLevel::Info;
    bool echo_ = true;
    bool capture_ = false;
    std::vector<LogLine> captured_;
    Sink sink_;
};

} // namespace hl
