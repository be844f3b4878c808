// The engine systems' hooks into the frame and into changes of objects.
#include "platform/core/World.h"

#include <algorithm>

namespace hl {

namespace {
// Holds the hook list still while its hooks run: a set added meanwhile waits in the pending list.
struct Running {
    // A reference to the world's own counter, so nested runs add up and only the outermost brings
    // it back to zero.
    int& depth;
    explicit Running(int& d) : depth(d) { ++depth; }
    ~Running() { --depth; }
};
} // namespace

// With no hooks running the set takes its place at once; otherwise it waits for the next run that
// starts at depth zero.
void World::addHooks(SystemHooks hooks) {
    pendingHooks_.push_back(std::move(hooks));
    if (hooksRunning_ == 0) takePendingHooks();
}

void World::takePendingHooks() {
    for (auto& h : pendingHooks_) {
        // upper_bound places a set after those of equal order, so equals run in the order they
        // were added.
        auto at = std::upper_bound(hooks_.begin(), hooks_.end(), h.order,
                                   [](HookOrder order, const SystemHooks& s) { return order < s.order; });
        hooks_.insert(at, std::move(h));
    }
    pendingHooks_.clear();
}

void World::runHooks(FramePhase phase) {
    // Must come before Running raises the depth. Inserting into hooks_ during a nested run would
    // invalidate the reference the outer loop holds.
    if (hooksRunning_ == 0 && !pendingHooks_.empty()) takePendingHooks();
    Running running(hooksRunning_);
    for (const SystemHooks& h : hooks_) {
        const std::function<void()>* fn = nullptr;
        switch (phase) {
        case FramePhase::AfterInput:
            fn = &h.afterInput;
            break;
        case FramePhase::PhysicsStep:
            fn = &h.physicsStep;
            break;
        case FramePhase::EndOfFrame:
            fn = &h.endOfFrame;
            break;
        case FramePhase::AfterSceneLoad:
            fn = &h.afterSceneLoad;
            break;
        case FramePhase::kCount:
            break;
        }
        // fn stays null for kCount, and a system may leave a hook empty; calling an empty
        // std::function would throw.
        if (fn && *fn) (*fn)();
    }
}

void World::layerChanged(SceneObject& o) {
    if (hooksRunning_ == 0 && !pendingHooks_.empty()) takePendingHooks();
    Running running(hooksRunning_);
    for (const SystemHooks& h : hooks_)
        if (h.layerChanged) h.layerChanged(o);
}

// Both destruction paths call this before unregistering the component, so its handle still
// resolves inside the hook.
void World::componentGone(Component& c) {
    if (hooksRunning_ == 0 && !pendingHooks_.empty()) takePendingHooks();
    Running running(hooksRunning_);
    for (const SystemHooks& h : hooks_)
        if (h.componentGone) h.componentGone(c);
}

} // namespace hl
