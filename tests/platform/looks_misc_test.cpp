// The small looks components: continuous rotation, the on-screen joystick, parent
// constraints and virtual cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/misc/Joystick.h"
#include "platform/misc/ParentConstraint.h"
#include "platform/misc/VirtualCamera.h"
#include "platform/render/DrawListBuilder.h"

using namespace hl;

namespace {

void run(World& world, int frames, float delta = 1 / 60.f) {
    for (int i = 0; i < frames; ++i)
        world.frame(delta);
}

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(ContinuousRotation, TurnsAboutLocalZInGameTimeWhileEnabled) {
    struct Case {
        float timeScale;
        int frames;
        bool enabled;
        float z; // expected local Euler z after the frames
    } cases[] = {
        {1, 60, true, 90}, {2, 30, true, 90}, {0, 60, true, 0}, {1, 60, false, 0}, {1, 240, true, 0},
    };
    for (const Case& c : cases) {
        World world;
        auto& disc = world.createObject("anchor");
        disc.setLocalEulerAngles({30, 0, 0}); // tilted: the turn stays about its own axis
        auto& spin = disc.addComponent<ContinuousRotation>();
        spin.speed = 90;
        spin.setEnabled(c.enabled);
        world.time().timeScale = c.timeScale;
        run(world, c.frames);
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + ", " + std::to_string(c.frames) + " frames");
        Vec3 e = disc.localEulerAngles();
        EXPECT_NEAR(e.x, 30, 0.01f);
        EXPECT_NEAR(std::fmod(e.y + 180.f, 360.f) - 180.f, 0, 0.01f);
        EXPECT_NEAR(std::fmod(e.z - c.z + 540.f, 360.f) - 180.f, 0, 0.05f);
    }
}

namespace {

// Reads the stick in its per-frame call, as a mover does.
struct StickReader : ComponentBase<StickReader> {
    Handle<Joystick> stick;
    Vec2 seen;
    void update() override { seen = stick->direction(); }
};

struct JoystickTest : ::testing::Test {
    World world;
    Joystick& stick = world.createObject("Joystick").addComponent<Joystick>();
    StickReader& reader = world.createObject("Player").addComponent<StickReader>();
    void SetUp() override {
        stick.area = {0, 0, 540, 400};
        stick.radius = 100;
        reader.stick = &stick;
    }
    void push(PointerEvent::Kind kind, float x, float y, int finger = 0) {
        world.input().push({kind, x, y, finger});
        world.frame(1 / 60.f);
    }
};

} // namespace

TEST_F(JoystickTest, ADragInsideTheAreaDeflectsTheStickUntilReleased) {
    using K = PointerEvent::Kind;
    struct Step {
        K kind;
        float x, y;
        Vec2 value;
    } steps[] = {
        {K::MouseDown, 270, 600, {0, 0}}, // outside the area: ignored
        {K::MouseMove, 270, 200, {0, 0}}, // dragging into it does not take the stick
        {K::MouseUp, 270, 200, {0, 0}},
        {K::MouseDown, 200, 200, {0, 0}}, // the stick appears under the press
        {K::MouseMove, 250, 200, {0.5f, 0}},
        {K::MouseMove, 200, 100, {0, -1}},
        {K::MouseMove, 500, 600, {0.6f, 0.8f}}, // beyond the radius (and the area): full length
        {K::MouseUp, 500, 600, {0, 0}},
    };
    for (const Step& s : steps) {
        push(s.kind, s.x, s.y);
        SCOPED_TRACE("pointer at " + std::to_string(s.x) + ", " + std::to_string(s.y));
        EXPECT_NEAR(stick.horizontal(), s.value.x, 1e-4f);
        EXPECT_NEAR(stick.vertical(), s.value.y, 1e-4f);
        EXPECT_EQ(reader.seen, stick.direction()) << "per-frame calls see this frame's value";
    }
    EXPECT_FALSE(stick.isHeld());

    // A fixed stick measures from the area's centre; a disabled one reads 0.
    stick.mode = Joystick::Mode::Fixed;
    push(K::MouseDown, 270, 300);
    EXPECT_NEAR(stick.vertical(), 1, 1e-4f);
    stick.setEnabled(false);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    push(K::MouseMove, 370, 200);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, FollowsTheFingerThatBeganInsideAndIsDrawnWhileHeld) {
    using K = PointerEvent::Kind;
    push(K::TouchBegan, 270, 800, 1); // a finger up on the board
    push(K::TouchBegan, 100, 100, 2);
    push(K::TouchMoved, 270, 900, 1);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0})) << "the other finger does not move the stick";
    EXPECT_EQ(buildDrawList(world).screenUi.size(), 2u) << "ring and knob while held";
    push(K::TouchMoved, 100, 150, 2);
    EXPECT_NEAR(stick.vertical(), 0.5f, 1e-4f);
    push(K::TouchEnded, 270, 900, 1);
    EXPECT_NEAR(stick.vertical(), 0.5f, 1e-4f);
    push(K::TouchEnded, 100, 150, 2);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    EXPECT_TRUE(buildDrawList(world).screenUi.empty()) << "a floating stick hides when released";
}

TEST(ParentConstraint, AChainFollowsItsLeadersInOneFrameOnTheDrivenAxes) {
    World world;
    auto& player = world.createObject("Player");
    // Made last-first, so their per-frame order is the wrong way round for the chain.
    auto& second = world.createObject("Piece2");
    auto& first = world.createObject("Piece1");
    auto tie = [](SceneObject& piece, SceneObject& leader) -> ParentConstraint& {
        auto& c = piece.addComponent<ParentConstraint>();
        int i = c.addSource({leader.handle(), 1});
        c.setTranslationOffset(i, {0, 0, 1});
        c.translationAxis = kAxisY | kAxisZ; // x is the game's own (the sideways follow)
        c.constraintActive = true;
        return c;
    };
    auto& c2 = tie(second, first);
    tie(first, player);
    second.setPosition({5, 0, 0});

    player.setPosition({1, 2, 3});
    player.setEulerAngles({0, 90, 0}); // local forward is world +x
    world.frame(1 / 60.f);
    expectNear(first.position(), {0, 2, 3});
    // The second piece follows the first piece's new place in the same frame.
    expectNear(second.position(), {5, 2, 3});
    expectNear(first.eulerAngles(), {0, 90, 0});

    player.setEulerAngles({0, 0, 0});
    world.frame(1 / 60.f);
    expectNear(first.position(), {0, 2, 4});
    expectNear(second.position(), {5, 2, 5});

    // Deactivated, or without sources, it leaves the piece where the game puts it.
    c2.constraintActive = false;
    player.setPosition({1, 2, 10});
    world.frame(1 / 60.f);
    expectNear(second.position(), {5, 2, 5});
    c2.constraintActive = true;
    c2.removeSource(0);
    world.frame(1 / 60.f);
    expectNear(second.position(), {5, 2, 5});
    EXPECT_EQ(c2.sourceCount(), 0);
}

TEST(VirtualCamera, YawLookupAndTheBrainBlendingToTheLiveCamera) {
    World world;
    auto& rig = world.createObject("Rig");
    rig.setEulerAngles({0, 30, 0});
    auto& point1 = world.createObject("CamPoint1", &rig);
    point1.setLocalPosition({0, 10, -10});
    point1.setLocalEulerAngles({45, 15, 0});
    auto& v1 = point1.addComponent<VirtualCamera>();
    auto& point2 = world.createObject("CamPoint2");
    point2.setPosition({0, 10, 30});
    auto& v2 = point2.addComponent<VirtualCamera>();
    v2.blendTime = 1;
    point2.setActive(false);

    EXPECT_NEAR(v1.yaw(), 45, 1e-3f);
    EXPECT_EQ(VirtualCamera::find(world), &v1);

    auto& cam = world.createObject("Main Camera");
    cam.addComponent<CameraBrain>();
    world.frame(1 / 60.f);
    expectNear(cam.position(), point1.position()); // the first live camera is taken at once

    // Showing the next stage's camera point makes it live; the view blends over.
    Vec3 from = cam.position();
    point2.setActive(true);
    run(world, 30);
    Vec3 midway = cam.position();
    EXPECT_GT(distance(midway, from), 1.f);
    EXPECT_GT(distance(midway, point2.position()), 1.f);
    run(world, 31);
    expectNear(cam.position(), point2.position());
    expectNear(cam.eulerAngles(), {0, 0, 0});
    // Held on a view that has arrived, the camera still follows the view, and whoever moves it.
    point2.setPosition({0, 12, 30});
    point2.setEulerAngles({0, 30, 0});
    run(world, 1);
    expectNear(cam.position(), point2.position());
    expectNear(cam.eulerAngles(), {0, 30, 0});
    cam.setPosition({5, 5, 5});
    run(world, 1);
    expectNear(cam.position(), point2.position());

    // A higher priority wins over the one shown last.
    v1.priority = 20;
    run(world, 61);
    expectNear(cam.position(), point1.position());
}
