// Game time, physics steps, routines and delayed calls under time scales.
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace hl;

namespace {

struct Stepper : ComponentBase<Stepper> {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

struct Waiter : ComponentBase<Waiter> {
    std::vector<double> marks;
    Routine gameWait(float s) {
        co_await wait(s);
        marks.push_back(world().time().time);
    }
    Routine realWait(float s) {
        co_await waitRealtime(s);
        marks.push_back(world().time().unscaledTime);
    }
    Routine loop() {
        for (;;) {
            marks.push_back(world().time().time);
            co_await nextFrame();
        }
    }
    int ticks = 0;
    void tick() { ++ticks; }
};

} // namespace

TEST(FrameTime, PhysicsStepsFollowGameTime) {
    struct Case {
        float scale;
        int frames;
        float delta;
        int steps;
    } cases[] = {
        {1, 60, 1 / 60.f, 50}, {4, 60, 1 / 60.f, 200}, {0, 60, 1 / 60.f, 0},
        {1, 1, 0.05f, 2},      {1, 1, 2.f, 16}, // a frame delta is capped at 1/3 s
    };
    for (auto c : cases) {
        World world;
        auto& s = world.createObject("S").addComponent<Stepper>();
        world.time().timeScale = c.scale;
        for (int i = 0; i < c.frames; ++i) world.frame(c.delta);
        EXPECT_NEAR(s.steps, c.steps, 1) << "scale " << c.scale << " delta " << c.delta;
    }
}

TEST(Routines, GameWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float scale;
        bool gameDone;
    } cases[] = {{0, false}, {1, true}, {4, true}, {0.5f, false}};
    for (auto c : cases) {
        World world;
        auto& game = world.createObject("G").addComponent<Waiter>();
        auto& real = world.createObject("R").addComponent<Waiter>();
        world.time().timeScale = c.scale;
        game.startRoutine(game.gameWait(1.f));
        real.startRoutine(real.realWait(1.f));
        for (int i = 0; i < 63; ++i) world.frame(1 / 60.f);
        EXPECT_EQ(game.marks.size(), c.gameDone ? 1u : 0u) << "scale " << c.scale;
        EXPECT_EQ(real.marks.size(), 1u) << "scale " << c.scale;
    }
}

TEST(Routines, GameWaitResumesAtTheFirstFrameAtOrPastItsTime) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.gameWait(0.5f));
    world.time().timeScale = 4;
    int frames = 0;
    while (w.marks.empty() && frames < 100) {
        world.frame(1 / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 8); // 4/60 per frame: 7.5 frames rounds up to the 8th
}

TEST(Routines, StopOnDeactivateButNotOnDisable) {
    World world;
    auto& o = world.createObject("W");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.loop());
    EXPECT_EQ(w.marks.size(), 1u) << "the first segment runs at once";
    w.setEnabled(false);
    world.frame(0.1f);
    EXPECT_EQ(w.marks.size(), 2u) << "a disabled component's routine goes on";
    o.setActive(false);
    world.frame(0.1f);
    o.setActive(true);
    world.frame(0.1f);
    EXPECT_EQ(w.marks.size(), 2u) << "deactivation stops it for good";
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST(Routines, StopOneOrAllAndDieWithTheHost) {
    World world;
    auto& o = world.createObject("W");
    auto& w = o.addComponent<Waiter>();
    RoutineId a = w.startRoutine(w.loop());
    w.startRoutine(w.loop());
    w.stopRoutine(a);
    world.frame(0.1f);
    EXPECT_EQ(w.marks.size(), 3u);
    w.stopAllRoutines();
    world.frame(0.1f);
    EXPECT_EQ(w.marks.size(), 3u);
    w.startRoutine(w.loop());
    world.destroy(o);
    world.frame(0.1f);
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirOvershoot) {
    // First call after 0.5 s, then every 0.5 s.
    struct Case {
        std::vector<float> deltas;
        int fired;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, 3},           // 0.5, 1.0, 1.5
        {{0.25f, 0.25f, 0.25f, 0.25f}, 2}, // 0.5, 1.0
        {{0.3f, 0.3f, 0.3f, 0.3f}, 2},     // 0.5 seen at 0.6, 1.0 at 1.2: no drift
        {{0.5f, 1.25f}, 3},                // one frame of 2.5 periods catches up 1.0 and 1.5
    };
    for (auto& c : cases) {
        World world;
        world.time().maximumDeltaTime = 10;
        auto& w = world.createObject("W").addComponent<Waiter>();
        w.invokeRepeating(&Waiter::tick, 0.5f, 0.5f);
        for (float d : c.deltas) world.frame(d);
        EXPECT_EQ(w.ticks, c.fired);
    }
}

TEST(DelayedCalls, OnceCancelAndKeepGoingWhileDisabled) {
    World world;
    auto& o = world.createObject("W");
    auto& w = o.addComponent<Waiter>();
    w.invoke(&Waiter::tick, 1.f);
    w.setEnabled(false);
    EXPECT_TRUE(w.isInvoking(&Waiter::tick));
    for (int i = 0; i < 61; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(w.ticks, 1);
    EXPECT_FALSE(w.isInvoking(&Waiter::tick));

    w.invokeRepeating(&Waiter::tick, 0.1f, 0.1f);
    w.cancelInvoke(&Waiter::tick);
    world.time().timeScale = 0;
    world.frame(1.f);
    world.time().timeScale = 1;
    world.frame(0.3f);
    EXPECT_EQ(w.ticks, 1);
    Handle<Waiter> hw(w);
    w.invokeRepeating(&Waiter::tick, 0.2f, 0.1f);
    world.destroy(o);
    world.frame(0.1f);
    world.frame(0.3f);
    EXPECT_FALSE(hw) << "destroyed before its first call, which never comes";
}
