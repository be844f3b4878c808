#pragma once
// A private X server for tests that open windows: Xvfb on a display it picks itself.
#include <string>
#include <sys/types.h>

namespace hl::test {

class XvfbDisplay {
  public:
    /// Starts Xvfb and points DISPLAY at it; `available()` is false if Xvfb is not installed.
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool installed() const { return installed_; }
    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }
    const std::string& problem() const { return problem_; }

  private:
    bool installed_ = false;
    pid_t pid_ = -1;
    std::string display_, problem_;
};

} // namespace hl::test
