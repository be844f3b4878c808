// Calls a component asked for after a delay, once or repeating.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/DueTime.h"

namespace hl {

// Due times are in game time, so a pause holds calls back; a negative delay counts as 0.
void World::scheduleInvoke(Component& host, MethodKey key, std::function<void(Component&)> fn, float delay,
                           float period) {
    invokes_.push_back(
        {Handle<Component>(&host), key, std::move(fn), time_.time + std::max(0.f, delay), period});
    ++host.liveInvokes_;
}

// Only marks the entry, since runInvokes may be walking the list by index.
void World::invokeEnded(InvokeEntry& e, const Component* host) {
    e.dead = true;
    if (host) --host->liveInvokes_;
}

void World::cancelInvoke(const Component& host, MethodKey key) {
    // The host's live count ends the search once nothing of its own is left.
    for (size_t i = 0; i < invokes_.size() && host.liveInvokes_ > 0; ++i) {
        InvokeEntry& e = invokes_[i];
        if (!e.dead && e.host.uid() == host.uid() && (key.empty() || e.key == key)) invokeEnded(e, &host);
    }
}

bool World::isInvoking(const Component& host, MethodKey key) const {
    if (host.liveInvokes_ == 0) return false;
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.dead && e.host.uid() == host.uid() && (key.empty() || e.key == key);
    });
}

void World::runInvokes() {
    // Calls added during this pass wait for the next one.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        // A repeating call keeps its overshoot: it catches up rather than drifting.
        while (!invokes_[i].dead && invokes_[i].due <= time_.time + kTimeEpsilon) {
            InvokeEntry& e = invokes_[i];
            Component* host = e.host.in(*this);
            if (!host || host->destroyed_) {
                invokeEnded(e, host);
                break;
            }
            // Copied because the call may grow the list and move the entry it came from.
            auto fn = e.fn;
            if (e.period < 0) {
                // Ended before it runs, so isInvoking no longer counts it inside its own call.
                invokeEnded(e, host);
            } else if (e.period == 0) {
                e.due = time_.time + kTimeEpsilon * 2; // every frame
            } else {
                // Due at 1.0 with period 0.5, at time 2.1 it runs three times and is next due at
                // 2.5.
                e.due += e.period;
            }
            fn(*host); // may schedule more calls: `e` is not used past this point
            if (invokes_[i].period == 0) break;
        }
    }
    // Erasing waits until here to keep the indexes above valid.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

} // namespace hl
