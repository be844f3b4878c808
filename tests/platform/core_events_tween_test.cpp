// Event handler lifetime and tweens.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"

using namespace hl;

namespace {
// Counts its calls and can unsubscribe from inside its own handler. ev must point at the event
// before a raise when removeSelf is set.
struct Listener : ComponentBase<Listener> {
    Event<>* ev = nullptr;
    int calls = 0;
    bool removeSelf = false;
    void onIt() {
        ++calls;
        if (removeSelf) ev->remove(this, &Listener::onIt);
    }
};

struct Pad : ComponentBase<Pad> {
    Event<> pressed;
    int calls = 0;
    void onPressed() { ++calls; }
    // Hands the event to the copy's visitor, so that a member subscription made on the original is
    // redirected to the copied component.
    void visitRefs(RefVisitor& visit) override { pressed.visitRefs(visit); }
};
} // namespace

TEST(Events, OrderLifetimeAndRemovalDuringARaise) {
    World world;
    Event<> ev;
    std::vector<int> order;
    ev.add([&] { order.push_back(1); });
    auto& a = world.createObject("A").addComponent<Listener>();
    auto& b = world.createObject("B").addComponent<Listener>();
    a.ev = b.ev = &ev;
    a.removeSelf = true;
    ev.add(&a, &Listener::onIt);
    ev.add(&b, &Listener::onIt);
    ev.add([&] { order.push_back(2); });

    ev.raise();
    // Only the two lambdas write to order; the listeners between them show up in their own
    // counters.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.calls, 1);
    // b comes right after a, which has just removed itself, and must not be skipped because of
    // that.
    EXPECT_EQ(b.calls, 1);
    ev.raise();
    EXPECT_EQ(a.calls, 1) << "removed itself during the first raise";

    Handle<Listener> hb(b);
    world.destroy(b.object());
    // The end of this frame carries out the destroy, so the handle is dead before the next raise.
    world.frame(0.f);
    EXPECT_FALSE(hb);
    ev.raise(); // must not call the destroyed listener
    // Three raises with two lambdas each make 6 entries.
    EXPECT_EQ(order.size(), 6u);
}

TEST(Events, SubscriptionsOfDestroyedOwnersDoNotPileUp) {
    World world;
    Event<> ev;
    auto& keeper = world.createObject("Keeper").addComponent<Listener>();
    ev.add(&keeper, &Listener::onIt);
    // A level's worth of listeners subscribes, then the level goes; many levels over a long play.
    for (int level = 0; level < 200; ++level) {
        for (int n = 0; n < 4; ++n) {
            auto& listener = world.createObject("L").addComponent<Listener>();
            ev.add(&listener, &Listener::onIt);
            // Takes effect at the end of the frame, so the level's four subscriptions are all live
            // until then.
            world.destroy(listener.object());
        }
        world.frame(0.016f);
    }
    // 800 listeners came and went. Dead subscriptions must be cleared while adding, as nothing has
    // raised the event yet; a few may linger.
    EXPECT_LE(ev.count(), 20u) << "without a raise";
    ev.raise();
    // The raise drops the remaining dead ones, and only the keeper's is left.
    EXPECT_EQ(ev.count(), 1u);
    EXPECT_EQ(keeper.calls, 1);
}

TEST(Events, EveryCopyHasSubscriptionsOfItsOwn) {
    World world;
    auto& tpl = world.createTemplate("Pad");
    Pad& original = tpl.addComponent<Pad>();
    original.pressed.add(&original, &Pad::onPressed);
    int templateFns = 0;
    // A plain function has no owner that could be mapped to a copy, so the copies don't receive
    // it.
    original.pressed.add([&] { ++templateFns; });
    Pad& a = *world.instantiate(tpl).getComponent<Pad>();
    Pad& b = *world.instantiate(tpl).getComponent<Pad>();
    int aFns = 0;
    a.pressed.add([&] { ++aFns; });

    a.pressed.raise();
    EXPECT_EQ(a.calls, 1) << "the member subscription follows the copy";
    EXPECT_EQ(aFns, 1);
    // Raising a's event must reach neither the original nor the other copy.
    EXPECT_EQ(original.calls + b.calls + templateFns, 0);
    b.pressed.raise();
    original.pressed.raise();
    EXPECT_EQ(aFns, 1) << "a subscription made on one copy fires for no other";
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(original.calls, 1);
    EXPECT_EQ(templateFns, 1) << "plain functions stay with the original";
}

TEST(Tweens, CompleteAcrossFramesAndEndSilentlyWhenTheTargetDies) {
    World world;
    auto& o = world.createObject("Mover");
    bool done = false;
    world.tweens().move(o, {10, 0, 0}, 1.f).setEase(Ease::Linear).onComplete([&] { done = true; });
    for (int i = 0; i < 30; ++i)
        world.frame(1 / 60.f);
    // 30 of 60 frames with linear ease is half of the way to 10.
    EXPECT_NEAR(o.position().x, 5.f, 0.05f);
    EXPECT_FALSE(done);
    // One frame more than the 30 still due, so rounding in the summed 1/60 steps can't leave the
    // tween just short of its end.
    for (int i = 0; i < 31; ++i)
        world.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(o.position().x, 10.f);
    EXPECT_TRUE(done);

    auto& doomed = world.createObject("Doomed");
    bool called = false;
    world.tweens().scale(doomed, {2, 2, 2}, 0.5f).onComplete([&] { called = true; });
    world.frame(0.1f);
    world.destroy(doomed);
    // One more second, well past the 0.5 s the tween would have lasted, so a completion that was
    // merely late would show too.
    for (int i = 0; i < 10; ++i)
        world.frame(0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST(Tweens, DefaultEaseIsOutQuadAndTimeScaleZeroHolds) {
    World world;
    auto& o = world.createObject("O");
    world.tweens().localMove(o, {0, 0, 4}, 1.f);
    world.frame(0.25f);
    // Out-quad is 1 - (1 - t)^2: at t = 0.25 it gives 0.4375, so z is 1.75 of 4.
    EXPECT_NEAR(o.localPosition().z, 4.f * (1 - 0.75f * 0.75f), 1e-4f);
    world.time().timeScale = 0;
    world.frame(0.25f);
    EXPECT_NEAR(o.localPosition().z, 4.f * (1 - 0.75f * 0.75f), 1e-4f);
}

TEST(Tweens, JumpEndsAtTheTargetAndRotationTakesTheShortWay) {
    World world;
    auto& o = world.createObject("O");
    // One hop of height 2 to x = 4 within 1 s.
    world.tweens().jump(o, {4, 0, 0}, 2.f, 1, 1.f);
    world.frame(0.25f);
    world.frame(0.25f);
    EXPECT_NEAR(o.position().y, 2.f, 1e-3f) << "top of the hop at half time";
    // These two frames bring the time to 1.16 s; the overshoot must land on the target, not beyond
    // it.
    world.frame(0.33f);
    world.frame(0.33f);
    EXPECT_NEAR(o.position().x, 4.f, 1e-4f);
    EXPECT_NEAR(o.position().y, 0.f, 1e-4f);

    auto& r = world.createObject("R");
    r.setLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees by way of 0, so half the time stands at 0. Blending the plain
    // numbers would give 180.
    world.tweens().localRotate(r, {0, 10, 0}, 1.f).setEase(Ease::Linear);
    world.frame(0.25f);
    world.frame(0.25f);
    EXPECT_NEAR(r.localEulerAngles().y, 0.f, 0.05f) << "passes through 0, not 180";
}
