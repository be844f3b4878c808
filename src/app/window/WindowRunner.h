#pragma once
// `hatchline` in a window: real-time frames from the build list, drawn with gl::GlRenderer,
// with the same shared flags as the headless runner (RunLoop). With --screenshot it runs
// --frames fixed-step frames in a hidden window, writes the last one as a PNG and quits.
#include <iosfwd>
#include <vector>

#include "app/runner/Options.h"
#include "platform/core/World.h"

namespace hl {

/// Returns 0, 1 when the run failed, or 2 for bad input or when no window or GL context can
/// be had; every failure is one line on the error stream.
int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList);
int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
              std::ostream& err);

} // namespace hl
