/*
 * Hands enable changes, routines and delayed calls to the world, naming this component as their
 * owner. The world is reached through the object, so these calls need a component that is already
 * attached.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace hl {

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is stored by now, so a change made before awake, on an inactive object or during
    // scene building is kept, only without the world being told.
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy() || world().buildingScene()) return;
    if (enabled)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    world().stopRoutine(id);
}
void Component::stopAllRoutines() {
    world().stopRoutinesOf(*this);
}

void Component::scheduleInvoke(MethodKey key, std::function<void(Component&)> fn, float delay, float period) {
    world().scheduleInvoke(*this, key, std::move(fn), delay, period);
}
void Component::cancelInvokeKey(MethodKey key) {
    world().cancelInvoke(*this, key);
}
bool Component::isInvokingKey(MethodKey key) const {
    return world().isInvoking(*this, key);
}

} // namespace hl
