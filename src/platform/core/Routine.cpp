/*
 * Turns each co_await of a routine into fields of its promise: the kind of wait and its due time,
 * frame number, condition or routine id. Waits on time, frames and conditions suspend even when
 * already due, while a wait on another routine goes straight on if that one is not running.
 */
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

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRoutine w) {
    kind = Wait::Routine;
    awaited = w.id;
    startedAwaited = false;
    return {!world->isRoutineRunning(w.id)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& other) {
    // The nested routine runs on this routine's host, not its owner; if the host is gone, none is
    // started and the id is 0.
    Object* hostObject = world->resolve(host.slot(), host.uid());
    const RoutineId id =
        hostObject ? world->startRoutine(*static_cast<Component*>(hostObject), std::move(other)) : 0;
    kind = Wait::Routine;
    awaited = id;
    startedAwaited = true;
    return {!world->isRoutineRunning(id)};
}

} // namespace hl
