#pragma once
// `hatchline --headless`: fixed-step frames as fast as the machine allows, then a summary.
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/RunLoop.h"
#include "platform/core/World.h"

namespace hl {

/// Runs `options.seconds` of runner time (frames x 1/fps, whatever the time scale) from the
/// scene `options.scene`. Prints a summary line; returns 0, 2 for bad input or 1 when the run
/// failed, with one line on the error stream.
/// `beforeFrame`, when given, runs before each frame (the autoplay); `done`, when given, is asked
/// before each frame and ends the run early once it says true.
int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList,
                const FrameHook& beforeFrame = {}, const std::function<bool()>& done = {});
int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
                std::ostream& err, const FrameHook& beforeFrame = {}, const std::function<bool()>& done = {});

} // namespace hl
