#include "platform/core/Routine.h"

#include "platform/core/World.h"

namespace hl {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    kind = Wait::Game;
    due = world->time().time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    kind = Wait::Real;
    due = world->time().playTime + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    kind = Wait::Frame;
    frame = world->time().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = Wait::Until;
    until = std::move(w.condition);
    frame = world->time().frameCount;
    return {};
}

} // namespace hl
