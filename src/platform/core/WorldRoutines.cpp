// Routines hosted by components, resumed once per frame.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/DueTime.h"

namespace hl {

// Takes over the coroutine and runs it up to its first wait before returning, so the returned id
// may already have finished. An id of 0 means nothing was started.
RoutineId World::startRoutine(Component& host, Routine routine) {
    Routine::Handle coro = routine.release();
    if (!coro) return 0;
    if (host.destroyed_ || !host.object().activeInHierarchy()) {
        coro.destroy(); // like the engine it imitates: no routines on inactive objects
        return 0;
    }
    coro.promise().world = this;
    coro.promise().host = AnyHandle(&host);
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, Handle<Component>(&host), coro});
    ++host.liveRoutines_;
    resumeRoutine(routines_.size() - 1);
    return id;
}

void World::resumeRoutine(size_t index) {
    Routine::Handle coro = routines_[index].coro;
    // While this is set, stopRoutine only marks the entry dead, because destroying a coroutine
    // that is executing is undefined. The frame is then destroyed here, once resume has returned.
    routines_[index].running = true;
    coro.resume();
    // The list may have grown while the routine ran (entries are only removed between
    // passes), so the index still names this entry but references may not.
    RoutineEntry* it = &routines_[index];
    it->running = false;
    // Copied out first, since the promise dies with the coroutine.
    std::exception_ptr error = coro.promise().error;
    const bool finished = coro.done();
    if (finished || it->dead) {
        coro.destroy();
        it->coro = {};
        // A routine stopped during its own run was already counted out by stopRoutine; counting
        // again would lower the host's liveRoutines_ twice.
        if (!it->dead) routineEnded(*it);
    }
    if (error) std::rethrow_exception(error);
    if (!finished) return;
    // Routines waiting on this one go on in the same frame, as if it had returned to them.
    const RoutineId id = routines_[index].id;
    // Walked by index, since a resumed routine may start others and move the vector's storage.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (r.dead || r.running || r.coro.promise().kind != Routine::promise_type::Wait::Routine ||
            r.coro.promise().awaited != id)
            continue;
        if (routineMayGoOn(r))
            resumeRoutine(i);
        else
            stopRoutine(r.id);
    }
}

bool World::routineMayGoOn(const RoutineEntry& r) const {
    const Object* hostObject = resolve(r.host.slot(), r.host.uid());
    const auto* host = static_cast<const Component*>(hostObject);
    if (!host || host->destroyed_ || !host->object().activeInHierarchy()) return false;
    const AnyHandle& owner = r.coro.promise().owner;
    // Uid 0 means that no owner was set; a set owner must still exist.
    return owner.uid() == 0 || resolve(owner.slot(), owner.uid()) != nullptr;
}

// Stopping a routine also stops the one it waits for, but only if it started that one itself. If 4
// started 5 and awaits it, stopping 4 stops 5; if 4 merely joined 5, then 5 goes on.
void World::stopRoutine(RoutineId id) {
    RoutineId child = 0;
    for (auto& r : routines_)
        if (r.id == id && !r.dead) {
            routineEnded(r);
            auto& p = r.coro.promise();
            if (p.kind == Routine::promise_type::Wait::Routine && p.startedAwaited) child = p.awaited;
            if (!r.running && r.coro) {
                r.coro.destroy();
                r.coro = {};
            }
        }
    if (child) stopRoutine(child);
}

bool World::isRoutineRunning(RoutineId id) const {
    return id != 0 && std::any_of(routines_.begin(), routines_.end(),
                                  [id](const RoutineEntry& r) { return r.id == id && !r.dead; });
}

void World::routineEnded(RoutineEntry& r) {
    r.dead = true;
    // The host is looked up by handle because it may be gone before its routine ends.
    if (Object* host = resolve(r.host.slot(), r.host.uid())) --static_cast<Component*>(host)->liveRoutines_;
}

void World::stopRoutinesOf(const Component& host) {
    // The live count ends the scan early, and a host without routines costs no scan at all.
    for (size_t i = 0; i < routines_.size() && host.liveRoutines_ > 0; ++i)
        if (!routines_[i].dead && routines_[i].host.uid() == host.uid()) stopRoutine(routines_[i].id);
}

size_t World::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void World::runRoutines() {
    // Routines started during the pass lie beyond this count: startRoutine has already given them
    // their first run.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& r = routines_[i];
        if (r.dead || r.running) continue;
        if (!routineMayGoOn(r)) {
            stopRoutine(r.id);
            continue;
        }
        auto& p = r.coro.promise();
        bool due = false;
        switch (p.kind) {
        case Routine::promise_type::Wait::Game:
            due = time_.time + kTimeEpsilon >= p.due;
            break;
        case Routine::promise_type::Wait::Real:
            due = time_.playTime + kTimeEpsilon >= p.due;
            break;
        case Routine::promise_type::Wait::Frame:
            // Strictly greater, so a wait recorded in frame 10 ends in frame 11 at the earliest.
            due = time_.frameCount > p.frame;
            break;
        case Routine::promise_type::Wait::Until:
            // The condition is not evaluated until that frame has passed.
            due = time_.frameCount > p.frame && p.until();
            break;
        case Routine::promise_type::Wait::Routine:
            due = !isRoutineRunning(p.awaited);
            break;
        case Routine::promise_type::Wait::None:
            due = true;
            break;
        }
        if (due) resumeRoutine(i);
    }
    // A dead entry that is still running stays, since resumeRoutine will read it again by index.
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead && !r.running; });
}

} // namespace hl
