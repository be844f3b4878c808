#pragma once
// `hatchline` in a window: real-time frames from the build list, drawn with gl::GlRenderer,
// with the same shared flags as the headless runner (RunLoop). With --screenshot it runs
// --frames fixed-step frames in a hidden window, writes the last one as a PNG and quits.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/RunLoop.h"
#include "platform/core/World.h"

namespace hl {

/// For benchmarks and tools that watch a run from inside.
struct WindowHooks {
    /// After each frame is on screen (presented; a screenshot's frame once it is read back),
    /// with the number of frames run so far.
    std::function<void(std::uint64_t frames)> frameShown;
    /// After each frame is drawn, before it is presented: the frame's own work ends here, and
    /// presenting waits for the pace.
    std::function<void(std::uint64_t frames)> frameDrawn;
    /// Before each frame (the autoplay).
    FrameHook beforeFrame;
};

/// Returns 0, 1 when the run failed, or 2 for bad input or when no window or GL context can
/// be had; every failure is one line on the error stream.
int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList);
int runWindow(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
              std::ostream& err, const WindowHooks& hooks = {});

} // namespace hl
