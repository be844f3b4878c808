/*
 * Steps a world through a fixed number of equal frames without a window, then prints one summary
 * line. The shorter overload only supplies the standard streams. The other sets up the world and
 * its RunLoop, and runs frames until the count is reached, `done` says so or the loop itself
 * stops. RunLoop::end then gives the exit status, which decides whether a summary is printed.
 */
#include "app/runner/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/runner/RunLoop.h"
#include "platform/math/Numbers.h"

namespace hl {

namespace {

// Counts objects at any depth, whether active or not.
size_t countObjects(const World& world) {
    size_t count = 0;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        ++count;
        for (const SceneObject* child : o.children())
            walk(*child);
    };
    for (const SceneObject* root : world.roots())
        walk(*root);
    return count;
}

} // namespace

int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList, const FrameHook& beforeFrame,
                const std::function<bool()>& done) {
    return runHeadless(options, std::move(buildList), std::cout, std::cerr, beforeFrame, done);
}

int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
                std::ostream& err, const FrameHook& beforeFrame, const std::function<bool()>& done) {
    World world;
    // Nobody sees a headless run's frames, but a dump records its objects as a window shows them.
    world.setShown(!options.dumpPath.empty());
    RunLoop loop(world, options);
    loop.setBeforeFrame(beforeFrame);
    // Each frame's start is its index times this step, not a running sum, so rounding errors do
    // not pile up over a long run.
    const double delta = 1.0 / options.fps;
    // Rounded, not cut off: 0.29 s at 100 fps multiplies to 28.999999999999996, which has to mean
    // 29 frames.
    const auto frameCount = static_cast<std::uint64_t>(std::llround(options.seconds * options.fps));
    world.time().targetFrameRate = options.fps;

    if (loop.start(std::move(buildList))) {
        // Runner time counts frames, not game time, so a paused game still comes to an end.
        while (loop.frames() < frameCount && !(done && done()) &&
               loop.frame(static_cast<double>(loop.frames()) * delta, static_cast<float>(delta))) {
        }
    }
    // Reached after a failed start too, so that case also gets its status from here.
    const int status = loop.end(err);
    // Bad input and a crash print no summary; a status of 1 without a crash still does.
    if (status == 2 || loop.crashed()) return status;

    const std::uint64_t frames = loop.frames();
    const ScriptPlayer& script = loop.session().script();
    out << "hatchline: " << frames << " frames at " << options.fps << " fps, game time "
        << floatText(static_cast<float>(world.time().time)) << " s, time scale "
        << floatText(world.time().timeScale) << ", scene " << world.activeSceneIndex() << ", "
        << countObjects(world) << " objects";
    if (script.commandCount() > 0)
        out << ", script " << script.playedCount() << " of " << script.commandCount() << " commands";
    if (!options.dumpPath.empty()) out << ", dump " << options.dumpPath;
    out << '\n';
    // _Exit runs no destructors and flushes no streams, so the store is closed and the output
    // flushed by hand first. Anything added later that must reach the disk belongs before that
    // call.
    if (options.exitWithoutTeardown) {
        world.store().close();
        out.flush();
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace hl
