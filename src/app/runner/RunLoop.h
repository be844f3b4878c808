#pragma once
// The part of a run both front ends share: the session's start, the script's input before
// each frame, the frame itself, and the end (dump, save, the one error line). The headless
// runner calls it with a fixed delta; the window with real time.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/RunSession.h"
#include "platform/core/World.h"

namespace hl {

/// Sees the script's events of a frame before the world does, and may take some out.
using InputFilter = std::function<void(std::vector<PointerEvent>&)>;
/// Before each frame, with the runner time it starts at: may add commands to the run's input
/// script (a scripted player does).
using FrameHook = std::function<void(World&, ScriptPlayer&, double runnerTime)>;

class RunLoop {
  public:
    RunLoop(World& world, const RunOptions& options) : world_(world), options_(options), session_(world) {}

    /// Reads the script, seeds, opens the save, applies `--set` and loads the first scene.
    /// False when the run cannot go on (end() says why).
    bool start(std::vector<SceneFactory> buildList);
    /// One frame of `delta` seconds that starts at runner time `runnerTime`: the script's due
    /// input, then `World::frame`. False once the run must stop (a script target missing, an
    /// exception from the game). A `filter` sees the script's events first, as the window's
    /// own events are seen (an ad on screen takes the presses).
    bool frame(double runnerTime, float delta, const InputFilter& filter = {});
    void setBeforeFrame(FrameHook hook) { beforeFrame_ = std::move(hook); }
    /// Writes the dump and commits the save (unless the command line or script was bad),
    /// prints the first error as one line on `err`, and returns the exit status: 0 done,
    /// 1 the run failed, 2 bad input.
    int end(std::ostream& err);

    std::uint64_t frames() const { return frames_; }
    /// The game threw: the run stopped where it was (front ends print no summary then).
    bool crashed() const { return crashed_; }
    const RunSession& session() const { return session_; }

  private:
    void crash(const char* what);

    World& world_;
    RunOptions options_;
    RunSession session_;
    std::uint64_t frames_ = 0;
    bool crashed_ = false;
    std::string crashLine_;
    FrameHook beforeFrame_;
};

} // namespace hl
