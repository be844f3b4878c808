#pragma once
// What every front end does with the shared flags (--seed, --save, --set, --script, --scene,
// --dump), so the headless runner and the window behave the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/ScriptPlayer.h"
#include "platform/core/World.h"

namespace hl {

class RunSession {
  public:
    explicit RunSession(World& world) : world_(world) {}

    /// Reads the script, seeds the random source, sets the screen size, opens the save, writes
    /// the `--set` values and loads the first scene. False with error() and exitStatus().
    bool start(const RunOptions& options, std::vector<SceneFactory> buildList);
    /// Before each frame, with the runner time at which it starts: feeds the script's input
    /// into the world's input queue, or into `into`.
    bool beforeFrame(double runnerTime);
    bool beforeFrame(double runnerTime, Input& into);
    /// At exit: writes the dump when asked and commits the save. `frames` goes into the dump.
    bool finish(std::uint64_t frames);

    /// The first failure, one line; empty while all is well.
    const std::string& error() const { return error_; }
    /// 0 while all is well, 2 for bad input (script, scene index), 1 when the run failed.
    int exitStatus() const { return status_; }
    const ScriptPlayer& script() const { return player_; }
    ScriptPlayer& script() { return player_; }

  private:
    bool fail(int status, std::string error);

    World& world_;
    RunOptions options_;
    ScriptPlayer player_;
    std::string error_;
    int status_ = 0;
    bool toldNotSaving_ = false;
};

} // namespace hl
