#pragma once
// A private X server for tests and benchmarks that open windows: Xvfb on a display it
// picks itself, stopped again on destruction.
#include <string>
#include <sys/types.h>

namespace hl::tools {

class XvfbDisplay {
  public:
    /// Starts Xvfb with a screen of `screen` (width x height x depth) and points DISPLAY at
    /// it; `installed()` is false when there is no Xvfb to start.
    explicit XvfbDisplay(const std::string& screen = "1280x1024x24");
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

} // namespace hl::tools
