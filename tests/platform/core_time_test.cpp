// Game time, physics steps, routines and delayed calls under time scales.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"

using namespace hl;

namespace {

// These tests drive a World by hand and check what its clock sets off: physics steps, hooks,
// routines, delayed calls and tweens. The small components record into counters and lists, and a
// test compares that record with what the frame deltas and the time scale add up to. Time moves
// only through world.frame(delta), so nothing here sleeps. The first segment of a routine runs
// inside startRoutine() and later ones inside frame(). A destroyed object lives to the end of the
// following frame, after which references to its components must not be used.
struct Stepper : ComponentBase<Stepper> {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Each routine here records the clock at the moment it resumes, so the size of marks tells how
// often it got that far and the values tell when.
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
    // Has no exit, so it ends only when something stops it. It marks before its first co_await, so
    // n resuming frames after the start leave n + 1 marks.
    Routine loop() {
        for (;;) {
            marks.push_back(world().time().time);
            co_await nextFrame();
        }
    }
    int ticks = 0;
    void tick() { ++ticks; }
    int tocks = 0;
    // Virtual, unlike tick(), so invoke() and cancelInvoke() are handed both kinds of member
    // pointer. The two share a signature, so the type alone can't tell their calls apart.
    virtual void tock() { ++tocks; }
};

// Counts into a number kept outside, which outlives the component.
struct Counter : ComponentBase<Counter> {
    // Both pointers start null and the routines use them unchecked: count must be set before
    // loop() starts, and log before step(), sequence() or follow().
    int* count = nullptr;
    std::vector<std::string>* log = nullptr;
    Routine loop() {
        for (;;) {
            ++*count;
            co_await nextFrame();
        }
    }
    // The name is taken by value because a coroutine keeps its own copy of such a parameter. A
    // reference to the temporary made from a literal would dangle once the starting statement had
    // ended.
    Routine step(std::string name, float seconds) {
        co_await wait(seconds);
        log->push_back(name);
    }
    Routine sequence() {
        log->push_back("begin");
        co_await step("first", 0.5f);
        // Even a wait of 0 suspends until a later frame, so "second" is never logged in the pass
        // that logged "first".
        co_await step("second", 0);
        log->push_back("end");
    }
    Routine follow(RoutineId id) {
        co_await waitFor(id);
        log->push_back("followed");
    }
    Routine blink() { // stopped by its own object's deactivation while it runs
        // This runs inside startRoutine(), as part of the first segment, so the host stops its
        // routines while this one is still executing. The body then carries on to its co_return.
        object().setActive(false);
        object().setActive(true);
        co_return;
    }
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
        // One second of frames at scale 1 gives 50 steps, so a step covers 0.02 s of game time.
        // Scale 4 gives 4 s and 200 steps.
        world.time().timeScale = c.scale;
        for (int i = 0; i < c.frames; ++i)
            world.frame(c.delta);
        // The tolerance of one step covers rounding and the part of a step left over: 0.05 s holds
        // 2.5 steps, and 2 s cut to 1/3 s holds about 16.7.
        EXPECT_NEAR(s.steps, c.steps, 1) << "scale " << c.scale << " delta " << c.delta;
    }
}

TEST(FrameTime, SystemHooksRunByTheirOrderWhicheverSystemCameFirst) {
    World world;
    std::vector<std::string> heard;
    auto system = [&](HookOrder order, std::string name) {
        SystemHooks hooks;
        hooks.order = order;
        hooks.afterInput = [&heard, name] { heard.push_back(name); };
        hooks.layerChanged = [&heard, name](SceneObject&) { heard.push_back(name + " layer"); };
        return hooks;
    };
    world.addHooks(system(HookOrder::WorldPresses, "world presses"));
    world.addHooks(system(HookOrder::Interface, "interface"));
    SystemHooks late = system(HookOrder::Late, "late");
    // A system made from inside a hook is heard from the next frame.
    late.afterInput = [&] {
        heard.push_back("late");
        // The size is 3 only in the first frame, after "interface", "world presses" and "late". In
        // the second frame "services" is heard first, "late" makes it 4, and no second system is
        // added.
        if (heard.size() == 3) world.addHooks(system(HookOrder::Services, "services"));
    };
    world.addHooks(std::move(late));

    world.frame(0.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"interface", "world presses", "late"}));
    heard.clear();
    world.frame(0.f);
    // The layer hooks answer within setLayer(), with no frame in between, and follow the same
    // order as the input hooks.
    world.createObject("O").setLayer(3);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"services", "interface", "world presses", "late", "services layer",
                                        "interface layer", "world presses layer", "late layer"}));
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
        // 63 frames are 1.05 s, a little over the wait so that rounding can't decide it. Game time
        // reaches 0, 1.05, 4.2 or 0.525 s, so the 1 s game wait ends only at scales 1 and 4.
        for (int i = 0; i < 63; ++i)
            world.frame(1 / 60.f);
        EXPECT_EQ(game.marks.size(), c.gameDone ? 1u : 0u) << "scale " << c.scale;
        EXPECT_EQ(real.marks.size(), 1u) << "scale " << c.scale;
    }
}

TEST(Routines, GameWaitResumesAtTheFirstFrameAtOrPastItsTime) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.gameWait(0.5f));
    // The scale changes after the wait began and still speeds it up, so the wait follows game time
    // as it passes and not a real duration fixed at the start.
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
    // Each start made one mark, and the frame resumed only the routine that wasn't stopped: 2 + 1
    // = 3.
    EXPECT_EQ(w.marks.size(), 3u);
    w.stopAllRoutines();
    world.frame(0.1f);
    EXPECT_EQ(w.marks.size(), 3u);
    w.startRoutine(w.loop());
    world.destroy(o);
    world.frame(0.1f);
    // Only the world is asked here, because w went away with its object at the end of the frame.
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
        // The default cap of 1/3 s would shorten the 0.5 s and 1.25 s frames and spoil the
        // expected counts.
        world.time().maximumDeltaTime = 10;
        auto& w = world.createObject("W").addComponent<Waiter>();
        // In the last case time goes from 0.5 to 1.75, so the calls due at 1.0 and 1.5 both run in
        // that one frame, making 3 with the first.
        w.invokeRepeating(&Waiter::tick, 0.5f, 0.5f);
        for (float d : c.deltas)
            world.frame(d);
        EXPECT_EQ(w.ticks, c.fired);
    }
}

TEST(Routines, AMemberRoutineRunOnAnotherHostEndsWithItsOwner) {
    World world;
    int count = 0;
    auto& owner = world.createObject("Boss").addComponent<Counter>();
    owner.count = &count;
    auto& host = world.createObject("Stages").addComponent<Counter>();
    // The routine's body uses the owner's fields while the host runs it, so resuming it after the
    // owner is gone would read a dead object. It has to end with either of them.
    host.startRoutine(owner.loop());
    world.frame(0.1f);
    // One count from the start and one from the frame. The frame that carries out the destruction
    // still resumes the loop and makes it 3.
    EXPECT_EQ(count, 2);
    world.destroy(owner.object());
    world.frame(0.1f); // the destruction ends this frame
    world.frame(0.1f);
    EXPECT_EQ(count, 3) << "never resumed once its owner is gone";
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST(Routines, ARoutineWaitsOnAnotherAndStopsWhatItStarted) {
    World world;
    int count = 0;
    std::vector<std::string> log;
    auto& c = world.createObject("C").addComponent<Counter>();
    c.count = &count;
    c.log = &log;
    RoutineId seq = c.startRoutine(c.sequence());
    c.startRoutine(c.follow(seq));
    world.frame(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // Game time is now 0.6, past the 0.5 s of "first". The sequence goes on to "second" in the
    // same pass, but that step's wait of 0 needs another frame.
    world.frame(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "first"}));
    // A delta of 0 adds no time but is still a frame, which is enough to end the wait of 0.
    world.frame(0.f);
    // Each step's end lets its waiter go on in the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "first", "second", "end", "followed"}));

    log.clear();
    seq = c.startRoutine(c.sequence());
    c.stopRoutine(seq);
    // One frame, cut to 1/3 s, is followed by a check that no routine is left, which covers the
    // inner step as well as the sequence.
    world.frame(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "the step it waited on stopped with it";
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

// Stopping or cancelling everything of a component must reach what is still live however the
// others ended before: at once, after a wait, stopped by id or while running, or with the
// routine they waited on.
TEST(Routines, DeactivationStopsWhatIsLeftWhateverEndedBefore) {
    World world;
    int count = 0;
    std::vector<std::string> log;
    auto& o = world.createObject("C");
    auto& c = o.addComponent<Counter>();
    c.count = &count;
    c.log = &log;
    c.startRoutine(c.step("at once", 0)); // ends in its first frame
    c.startRoutine(c.step("soon", 0.1f));
    c.stopRoutine(c.startRoutine(c.step("stopped", 0.1f)));
    // "begin" is logged here, during the start, and so comes before "at once" and "soon", which
    // need a frame.
    RoutineId seq = c.startRoutine(c.sequence());
    c.startRoutine(c.follow(seq));
    world.frame(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at once", "soon"}));
    // The deactivation inside blink() already stops the sequence, the step it waits on and its
    // follower. Only the loop started next is left for the setActive(false) below.
    c.startRoutine(c.blink());
    c.startRoutine(c.loop());
    o.setActive(false);
    o.setActive(true);
    world.frame(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at once", "soon"}));
    EXPECT_EQ(count, 1) << "the loop stopped with the deactivation";
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST(DelayedCalls, CancellingAllReachesWhatIsLeftWhateverEndedBefore) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    w.invoke(&Waiter::tick, 0); // runs and ends
    w.invoke(&Waiter::tock, 5);
    w.cancelInvoke(&Waiter::tock);
    world.frame(0.1f);
    w.invokeRepeating(&Waiter::tick, 0.1f, 0.1f);
    EXPECT_TRUE(w.isInvoking());
    world.frame(0.1f);
    w.cancelInvoke();
    EXPECT_FALSE(w.isInvoking());
    world.frame(1.f);
    // One call came from the invoke with no delay and one from the first repeat at 0.1 s. The last
    // frame would have added more had the repeat survived.
    EXPECT_EQ(w.ticks, 2);
    EXPECT_EQ(w.tocks, 0);
}

TEST(DelayedCalls, EachMethodIsItsOwnKey) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    w.invoke(&Waiter::tick, 0.1f);
    w.invoke(&Waiter::tock, 0.1f);
    w.cancelInvoke(&Waiter::tick);
    EXPECT_FALSE(w.isInvoking(&Waiter::tick));
    EXPECT_TRUE(w.isInvoking(&Waiter::tock));
    world.frame(0.2f);
    EXPECT_EQ(w.ticks, 0);
    EXPECT_EQ(w.tocks, 1);
}

TEST(DelayedCalls, OnceCancelAndKeepGoingWhileDisabled) {
    World world;
    auto& o = world.createObject("W");
    auto& w = o.addComponent<Waiter>();
    w.invoke(&Waiter::tick, 1.f);
    w.setEnabled(false);
    EXPECT_TRUE(w.isInvoking(&Waiter::tick));
    // 61 frames are just over 1 s, one more than the exact count so that rounding can't hold the
    // call back.
    for (int i = 0; i < 61; ++i)
        world.frame(1 / 60.f);
    EXPECT_EQ(w.ticks, 1);
    EXPECT_FALSE(w.isInvoking(&Waiter::tick));

    w.invokeRepeating(&Waiter::tick, 0.1f, 0.1f);
    w.cancelInvoke(&Waiter::tick);
    world.time().timeScale = 0;
    world.frame(1.f);
    world.time().timeScale = 1;
    // 0.3 s is three periods of the cancelled repeat and stays below the 1/3 s cap, so a call
    // still alive would show in ticks.
    world.frame(0.3f);
    EXPECT_EQ(w.ticks, 1);
    // The handle can be asked after the object is destroyed, which the plain reference w can't.
    Handle<Waiter> hw(w);
    w.invokeRepeating(&Waiter::tick, 0.2f, 0.1f);
    world.destroy(o);
    world.frame(0.1f);
    world.frame(0.3f);
    EXPECT_FALSE(hw) << "destroyed before its first call, which never comes";
}

// The game pause: everything the level runs on either clock stands still and goes on from
// where it stood, and the time scale the game set is there again afterwards.
TEST(Pause, StopsGameTimeRoutinesDelayedCallsAndTweensAndResumesWhereTheyStood) {
    World world;
    auto& o = world.createObject("W");
    auto& game = o.addComponent<Waiter>();
    auto& real = world.createObject("R").addComponent<Waiter>();
    auto& steps = o.addComponent<Stepper>();
    game.startRoutine(game.gameWait(1.f));
    real.startRoutine(real.realWait(1.f));
    game.invokeRepeating(&Waiter::tick, 0.5f, 0.5f);
    world.tweens().move(o, Vec3{10, 0, 0}, 1.f).setEase(Ease::Linear);
    SceneObject& ui = world.createObject("U");
    world.tweens().move(ui, Vec3{10, 0, 0}, 1.f).setEase(Ease::Linear).setUnscaled();

    // Half a second of play: both waits and both tweens are halfway, and the first repeat has
    // fired.
    for (int i = 0; i < 30; ++i)
        world.frame(1 / 60.f);
    const double gameAt = world.time().time;
    const int stepsAt = steps.steps;
    const float xAt = o.position().x, uiAt = ui.position().x;
    world.time().pause(PauseReason::Ad);
    for (int i = 0; i < 600; ++i)
        world.frame(1 / 60.f);
    EXPECT_EQ(world.time().time, gameAt);
    EXPECT_EQ(steps.steps, stepsAt);
    EXPECT_TRUE(game.marks.empty());
    EXPECT_TRUE(real.marks.empty()) << "a real-time wait stops too";
    EXPECT_EQ(game.ticks, 1);
    EXPECT_EQ(o.position().x, xAt);
    EXPECT_EQ(ui.position().x, uiAt);
    // 30 + 600 frames make 10.5 s. Real time counts the pause although the real-time wait doesn't,
    // so that wait can't be measured by comparing unscaledTime with its start.
    EXPECT_NEAR(world.time().unscaledTime, 630 / 60.0, 1e-6) << "real time itself goes on";

    world.time().resume(PauseReason::Ad);
    // With the 30 frames before the pause this makes 61, just over 1 s of play: enough for both
    // waits, the second tick at 1.0 and the ends of both tweens.
    for (int i = 0; i < 31; ++i)
        world.frame(1 / 60.f);
    ASSERT_EQ(game.marks.size(), 1u);
    EXPECT_NEAR(game.marks[0], 1.0, 1 / 60.0 + 1e-6) << "the wait ends a second of play after its start";
    // Only the count is checked, because the mark holds unscaledTime, which includes the 10 s of
    // pause.
    EXPECT_EQ(real.marks.size(), 1u);
    EXPECT_EQ(game.ticks, 2);
    EXPECT_NEAR(o.position().x, 10, 1e-4);
    EXPECT_NEAR(ui.position().x, 10, 1e-4);
}

TEST(Pause, ReasonsStackAndTheGamesTimeScaleIsKept) {
    World world;
    Time& t = world.time();
    // The rows act on one Time in turn, so each builds on the pauses and the scale left by those
    // above it, and their order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        float scale; // game seconds per real second after the step
    } steps[] = {
        {"the game boosts", [&] { t.timeScale = 4; }, 4},
        {"an ad", [&] { t.pause(PauseReason::Ad); }, 0},
        {"the game stops itself behind the ad", [&] { t.timeScale = 0; }, 0},
        {"the panel opens", [&] { t.pause(PauseReason::Panel); }, 0},
        {"the ad closes, the panel stays", [&] { t.resume(PauseReason::Ad); }, 0},
        {"the panel closes: the game's own 0 holds", [&] { t.resume(PauseReason::Panel); }, 0},
        {"the game runs again", [&] { t.timeScale = 1; }, 1},
        {"a resume without a pause changes nothing", [&] { t.resume(PauseReason::Panel); }, 1},
    };
    for (const Step& s : steps) {
        s.act();
        const double before = t.time;
        world.frame(0.25f);
        // At scale 4 a 0.25 s frame must add a full 1 s of game time, so the 1/3 s cap applies to
        // the real delta before scaling.
        EXPECT_NEAR(t.time - before, 0.25 * s.scale, 1e-6) << s.what;
    }
    EXPECT_FALSE(t.paused());
}
