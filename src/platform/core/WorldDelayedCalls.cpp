// Calls a component asked for after a delay, once or repeating.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/DueTime.h"

namespace hl {

void World::scheduleInvoke(Component& host, MethodKey key, std::function<void(Component&)> fn, float delay,
                           float period) {
    invokes_.push_back(
        {Handle<Component>(&host), key, std::move(fn), time_.time + std::max(0.f, delay), period});
}

void World::cancelInvoke(const Component& host, MethodKey key) {
    for (auto& e : invokes_)
        if (e.host.uid() == host.uid() && (key.empty() || e.key == key)) e.dead = true;
}

bool World::isInvoking(const Component& host, MethodKey key) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.dead && e.host.uid() == host.uid() && (key.empty() || e.key == key);
    });
}

void World::runInvokes() {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        // A repeating call keeps its overshoot: it catches up rather than drifting.
        while (!invokes_[i].dead && invokes_[i].due <= time_.time + kTimeEpsilon) {
            InvokeEntry& e = invokes_[i];
            Component* host = e.host.in(*this);
            if (!host || host->destroyed_) {
                e.dead = true;
                break;
            }
            auto fn = e.fn;
            if (e.period < 0) {
                e.dead = true;
            } else if (e.period == 0) {
                e.due = time_.time + kTimeEpsilon * 2; // every frame
            } else {
                e.due += e.period;
            }
            fn(*host); // may schedule more calls: `e` is not used past this point
            if (invokes_[i].period == 0) break;
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

} // namespace hl
