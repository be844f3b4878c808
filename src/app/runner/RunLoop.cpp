/*
 * Wraps a session and its world so that a std::exception thrown while they run becomes a stored
 * line and a failed return instead of escaping to the front end. The caller runs start, then frame
 * until it returns false, then end, which turns the outcome into an exit status. A recorded crash
 * blocks later frames and outranks the session's own status at the end.
 */
#include "app/runner/RunLoop.h"

#include <exception>
#include <ostream>

#include "platform/input/Input.h"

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

bool RunLoop::frame(double runnerTime, float delta, const InputFilter& filter) {
    if (crashed_) return false;
    try {
        if (beforeFrame_) beforeFrame_(world_, session_.script(), runnerTime);
        if (filter) {
            Input staged;
            if (!session_.beforeFrame(runnerTime, staged)) return false;
            std::vector<PointerEvent> events = staged.takeQueued();
            filter(events);
            for (const PointerEvent& e : events)
                world_.input().push(e);
        } else if (!session_.beforeFrame(runnerTime)) {
            return false;
        }
        world_.frame(delta);
        // Counted only after the world's frame returns, so a throw during the fifth frame is
        // reported as frame 4.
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
    // Status 2 is bad input: a run refused at the start writes no dump and commits no save here.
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
