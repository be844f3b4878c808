// Routines hosted by components, resumed once per frame.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/DueTime.h"

namespace hl {

RoutineId World::startRoutine(Component& host, Routine routine) {
    Routine::Handle coro = routine.release();
    if (!coro) return 0;
    if (host.destroyed_ || !host.object().activeInHierarchy()) {
        coro.destroy(); // like the engine it imitates: no routines on inactive objects
        return 0;
    }
    coro.promise().world = this;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, Handle<Component>(&host), coro});
    resumeRoutine(routines_.size() - 1);
    return id;
}

void World::resumeRoutine(size_t index) {
    Routine::Handle coro = routines_[index].coro;
    routines_[index].running = true;
    coro.resume();
    // The list may have grown while the routine ran (entries are only removed between
    // passes), so the index still names this entry but references may not.
    RoutineEntry* it = &routines_[index];
    it->running = false;
    std::exception_ptr error = coro.promise().error;
    if (coro.done() || it->dead) {
        coro.destroy();
        it->coro = {};
        it->dead = true;
    }
    if (error) std::rethrow_exception(error);
}

void World::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && !r.dead) {
            r.dead = true;
            if (!r.running && r.coro) {
                r.coro.destroy();
                r.coro = {};
            }
        }
}

void World::stopRoutinesOf(const Component& host) {
    for (auto& r : routines_)
        if (!r.dead && r.host.uid() == host.uid()) stopRoutine(r.id);
}

size_t World::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void World::runRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& r = routines_[i];
        if (r.dead || r.running) continue;
        Component* host = r.host.get();
        if (!host || host->destroyed_ || !host->object().activeInHierarchy()) {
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
            due = time_.frameCount > p.frame;
            break;
        case Routine::promise_type::Wait::Until:
            due = time_.frameCount > p.frame && p.until();
            break;
        case Routine::promise_type::Wait::None:
            due = true;
            break;
        }
        if (due) resumeRoutine(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead && !r.running; });
}

} // namespace hl
