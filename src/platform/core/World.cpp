/*
 * Drives a run one frame at a time and decides which world handles and game code see. A frame
 * first turns real seconds into scaled game time, which then feeds the physics steps, updates,
 * routines, delayed calls and tweens in a fixed order; destruction and scene loading wait until
 * those are done. Construction makes a world current, and destruction hands that role back to the
 * latest one left.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>

#include "platform/core/DueTime.h"

namespace hl {

namespace {
World* g_current = nullptr;
// Live worlds in creation order: the current one is the latest still alive, whatever order
// the others die in.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
} // namespace

Object* AnyHandle::resolveIn(const World& world) const {
    return uid_ ? world.resolve(slot_, uid_) : nullptr;
}

World::World() : tweens_(std::make_unique<Tweens>()), store_(std::make_unique<KeyValueStore>(console_)) {
    liveWorlds().push_back(this);
    g_current = this;
    publishRegistry();
}

// The view is a raw pointer and a size, so it goes stale when the registry reallocates or grows,
// until this runs again.
void World::publishRegistry() {
    detail::g_currentRegistry =
        g_current ? detail::RegistryView{g_current->registry_.data(), g_current->registry_.size()}
                  : detail::RegistryView{};
}

World::~World() {
    g_current = this; // handles resolve against this world while it tears down
    publishRegistry();
    for (auto* r : roots_)
        destroy(*r);
    processDestruction();
    // Clearing the list alone would not free the suspended coroutine frames.
    for (auto& r : routines_)
        if (r.coro) r.coro.destroy();
    routines_.clear();
    invokes_.clear();
    tweens_.reset();
    // Release templates, which never woke.
    for (auto* t : std::vector<SceneObject*>(templates_))
        releaseObject(*t);
    // Last made, first gone.
    for (std::size_t i = staticOrder_.size(); i-- > 0;) {
        // The slot is emptied before the state dies, so a destructor that looks its own class up
        // through staticsIfAny gets null, not a half-destroyed object.
        std::shared_ptr<void> gone = std::move(statics_[staticOrder_[i]]);
        gone.reset();
    }
    statics_.clear();
    store_.reset(); // commits what is left
    std::erase(liveWorlds(), this);
    g_current = liveWorlds().empty() ? nullptr : liveWorlds().back();
    publishRegistry();
}

std::size_t World::newStaticsSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World& World::current() {
    if (!g_current) throw DeadHandleError("no world is running");
    return *g_current;
}
World* World::currentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- the frame

void World::frame(float realDelta) {
    // A stall of 2 s counts as a third of a second, which bounds the physics steps below; a
    // negative delta counts as 0.
    float d = std::clamp(realDelta, 0.f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = d;
    time_.unscaledTime += d;
    time_.playDeltaTime = time_.paused() ? 0.f : d;
    time_.playTime += time_.playDeltaTime;
    time_.deltaTime = d * time_.effectiveScale();
    time_.time += time_.deltaTime;

    input_.beginFrame();
    runHooks(FramePhase::AfterInput);
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // With 0.005 s left over and a frame of 0.05 s, two steps of 0.02 s run and 0.015 s carries
    // over. The epsilon lets a step run when rounding leaves the sum a hair short.
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runUpdates(kHookFixedUpdate);
        runHooks(FramePhase::PhysicsStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    runStarts();
    runUpdates(kHookUpdate);
    runRoutines();
    runInvokes();
    runUpdates(kHookLateUpdate);
    tweens_->update(time_.deltaTime, time_.playDeltaTime);

    runHooks(FramePhase::EndOfFrame);
    processDestruction();
    if (pendingScene_ >= 0) {
        // Emptied before the load, so this reset cannot wipe a request made while loading.
        int index = std::exchange(pendingScene_, -1);
        doLoadScene(index);
    }
    store_->endFrame(time_.unscaledDeltaTime);
}

} // namespace hl
