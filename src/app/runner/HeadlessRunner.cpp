#include "app/runner/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>

#include "app/runner/RunSession.h"
#include "platform/math/Numbers.h"

namespace hl {

namespace {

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

int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList) {
    return runHeadless(options, std::move(buildList), std::cout, std::cerr);
}

int runHeadless(const RunOptions& options, std::vector<SceneFactory> buildList, std::ostream& out,
                std::ostream& err) {
    World world;
    RunSession session(world);
    const double delta = 1.0 / options.fps;
    const auto frameCount = static_cast<std::uint64_t>(std::llround(options.seconds * options.fps));
    world.time().targetFrameRate = options.fps;

    std::uint64_t frames = 0;
    try {
        if (session.start(options, std::move(buildList))) {
            // Runner time counts frames, not game time, so a paused game still comes to an end.
            for (; frames < frameCount; ++frames) {
                if (!session.beforeFrame(static_cast<double>(frames) * delta)) break;
                world.frame(static_cast<float>(delta));
            }
        }
        if (session.exitStatus() != 2) session.finish(frames);
    } catch (const std::exception& e) {
        err << "hatchline: the run failed at frame " << frames << ": " << e.what() << '\n';
        try {
            session.finish(frames); // the dump shows where it stopped
        } catch (const std::exception&) {
        }
        return 1;
    }
    if (session.exitStatus() != 0) {
        err << "hatchline: " << session.error() << '\n';
        if (session.exitStatus() == 2) return 2;
    }

    const ScriptPlayer& script = session.script();
    out << "hatchline: " << frames << " frames at " << options.fps << " fps, game time "
        << floatText(static_cast<float>(world.time().time)) << " s, time scale "
        << floatText(world.time().timeScale) << ", scene " << world.activeSceneIndex() << ", "
        << countObjects(world) << " objects";
    if (script.commandCount() > 0)
        out << ", script " << script.playedCount() << " of " << script.commandCount() << " commands";
    if (!options.dumpPath.empty()) out << ", dump " << options.dumpPath;
    out << '\n';
    return session.exitStatus();
}

} // namespace hl
