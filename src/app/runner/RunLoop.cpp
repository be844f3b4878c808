#include "app/runner/RunLoop.h"

#include <exception>
#include <ostream>

namespace hl {

void RunLoop::crash(const char* what) {
    crashed_ = true;
    crashLine_ = "the run failed at frame " + std::to_string(frames_) + ": " + what;
}

bool RunLoop::start(std::vector<SceneFactory> buildList) {
    try {
        return session_.start(options_, std::move(buildList));
    } catch (const std::exception& e) {
        crash(e.what());
        return false;
    }
}

bool RunLoop::frame(double runnerTime, float delta) {
    if (crashed_) return false;
    try {
        if (!session_.beforeFrame(runnerTime)) return false;
        world_.frame(delta);
        ++frames_;
        return true;
    } catch (const std::exception& e) {
        crash(e.what());
        return false;
    }
}

int RunLoop::end(std::ostream& err) {
    if (crashed_) {
        err << "hatchline: " << crashLine_ << '\n';
        try {
            session_.finish(frames_); // the dump shows where it stopped
        } catch (const std::exception&) {
        }
        return 1;
    }
    if (session_.exitStatus() != 2) {
        try {
            session_.finish(frames_);
        } catch (const std::exception& e) {
            crash(e.what());
            err << "hatchline: " << crashLine_ << '\n';
            return 1;
        }
    }
    if (session_.exitStatus() != 0) err << "hatchline: " << session_.error() << '\n';
    return session_.exitStatus();
}

} // namespace hl
