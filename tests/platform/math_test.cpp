// Number rules: rounding, float text, random ranges, rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "platform/math/Numbers.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"

using namespace hl;

TEST(Numbers, RoundingHalvesToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2},   {2.5f, 2},  {3.5f, 4},
                 {5.6f, 6}, {-2.5f, -2}, {-0.4f, 0}, {2.4999f, 2}};
    for (auto c : cases)
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

TEST(Numbers, RoundingAndSumsHoldAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        float in;
        // Floats just below 2^31 are 128 apart, so 2147483520 is the largest one that fits an int,
        // and kMax itself has no exact float. A plain cast of a larger value, an infinity or NaN
        // is undefined in C++, hence the fixed results: the nearer limit, or 0 for NaN.
        int out;
    } cases[] = {{2147483520.f, 2147483520},
                 {2147483648.f, kMax},
                 {1e30f, kMax},
                 {-2147483648.f, kMin},
                 {-1e30f, kMin},
                 {std::numeric_limits<float>::infinity(), kMax},
                 {-std::numeric_limits<float>::infinity(), kMin},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto c : cases)
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
    // Signed overflow is undefined, so the sum must stop at the limit. The second line reaches
    // kMax exactly, without clamping.
    EXPECT_EQ(addSaturated(kMax, 1), kMax);
    EXPECT_EQ(addSaturated(kMax - 1, 1), kMax);
    EXPECT_EQ(addSaturated(kMin, -1), kMin);
    EXPECT_EQ(addSaturated(41, 1), 42);
}

// The text has just enough digits to read back as the same float: 0.1 needs one decimal, a third
// needs eight. Whole numbers carry no point or exponent, and negative zero loses its sign.
TEST(Numbers, FloatTextIsShortestRoundTrip) {
    struct Case {
        float in;
        const char* out;
    } cases[] = {{57.5f, "57.5"},
                 {172.5f, "172.5"},
                 {100.f, "100"},
                 {0.1f, "0.1"},
                 {-3.25f, "-3.25"},
                 {0.f, "0"},
                 {-0.f, "0"},
                 {1e6f, "1000000"},
                 {16777216.f, "16777216"},
                 {1.f / 3, "0.33333334"}};
    for (auto c : cases)
        EXPECT_EQ(floatText(c.in), c.out);
}

TEST(RandomRanges, IntExcludesUpperFloatIncludesBoth) {
    Random r(7);
    bool sawLo = false;
    for (int i = 0; i < 2000; ++i) {
        // The argument types choose the rule: ints can give 3, 4 or 5 here, while the float
        // overload below may return 2 itself. Only the lower int bound is required to turn up.
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLo |= v == 3;
        float f = r.range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLo);
    // An empty int range returns its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "seeded runs repeat";
}

TEST(Rotations, EulerOrderAndReadBack) {
    // z first, then x, then y: a forward vector pitched down 90 then yawed 90 points down.
    Quat q = Quat::euler(90, 90, 0);
    // Pitch takes (0, 0, 1) to (0, -1, 0), and the yaw about y leaves that alone. Yawing first
    // would give (1, 0, 0), which the pitch about x cannot move, so y would stay 0.
    Vec3 f = q * Vec3::forward();
    EXPECT_NEAR(f.y, -1.f, 1e-5f);
    Vec3 e = Quat::euler(30, 200, 10).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 200, 1e-3f);
    EXPECT_NEAR(e.z, 10, 1e-3f);
    Vec3 neg = Quat::euler(0, -90, 0).eulerAngles();
    EXPECT_NEAR(neg.y, 270, 1e-3f) << "read back in [0, 360)";
    // Left-handed: yaw +90 turns forward to the right.
    Vec3 r = Quat::euler(0, 90, 0) * Vec3::forward();
    EXPECT_NEAR(r.x, 1.f, 1e-5f);
    // The direction has length √2, so it need not be normalised. Equal x and z parts mean a yaw of
    // 45.
    Quat look = Quat::lookRotation({1, 0, 1});
    EXPECT_NEAR(look.eulerAngles().y, 45.f, 1e-3f);
}

#include "platform/camera/Camera.h"
#include "platform/core/World.h"

TEST(CameraProjection, ScreenWorldScreenRoundTrips) {
    World world;
    world.setScreenSize(540, 960);
    auto& o = world.createObject("Main Camera");
    o.tag = "MainCamera";
    o.setPosition({0, 20, -15});
    o.setEulerAngles({50, 0, 0});
    auto& cam = o.addComponent<Camera>();
    // The main camera is found through the object's tag, and must be the component just added.
    ASSERT_EQ(Camera::mainOf(world), &cam);
    struct Case {
        float x, y, depth;
    } cases[] = {{270, 480, 10}, {0, 0, 5}, {540, 960, 40}, {100, 800, 25}};
    for (auto c : cases) {
        Vec3 w = cam.screenToWorldPoint({c.x, c.y, c.depth});
        Vec3 s = cam.worldToScreenPoint(w);
        EXPECT_NEAR(s.x, c.x, 0.01f);
        EXPECT_NEAR(s.y, c.y, 0.01f);
        EXPECT_NEAR(s.z, c.depth, 1e-3f);
    }
    // The screen centre looks straight along the camera's forward axis.
    auto [origin, dir] = cam.screenPointToRay({270, 480});
    EXPECT_NEAR(dot(dir, o.forward()), 1.f, 1e-4f);
    // The ray starts on the near plane, not at the eye. The distance equals nearClipPlane just for
    // the centre of the view; towards the edges it would be longer.
    EXPECT_NEAR(distance(origin, o.position()), cam.nearClipPlane, 1e-3f);
    // A point above the centre of view lands in the upper half of the screen.
    EXPECT_GT(cam.worldToScreenPoint(o.position() + o.forward() * 10 + o.up()).y, 480.f);
}

// The camera keeps its matrices between conversions: every change they are made of must show at
// the next one, as on a camera that never converted before.
TEST(CameraProjection, ConversionsFollowEveryChangeOfTheCamera) {
    struct Case {
        const char* what;
        std::function<void(World&, SceneObject& rig, SceneObject& eye, Camera&)> change;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](World&, SceneObject&, SceneObject& eye, Camera&) {
             eye.setPosition({3, 18, -12});
         }},
        {"turned",
         [](World&, SceneObject&, SceneObject& eye, Camera&) {
             eye.setEulerAngles({40, 10, 0});
         }},
        {"carried by its parent",
         [](World&, SceneObject& rig, SceneObject&, Camera&) {
             rig.setPosition({0, 0, 6});
         }},
        {"a wider view", [](World&, SceneObject&, SceneObject&, Camera& cam) { cam.fieldOfView = 80; }},
        {"a nearer far plane",
         [](World&, SceneObject&, SceneObject&, Camera& cam) { cam.farClipPlane = 90; }},
        {"another screen", [](World& w, SceneObject&, SceneObject&, Camera&) { w.setScreenSize(540, 720); }},
    };
    const Vec3 point{2, 1, 10};
    for (const Case& c : cases) {
        // Builds the same rig and camera in whichever world it is given, and returns the eye
        // through the reference parameter. The eye is a child of the rig so that a case can move
        // it without touching it.
        auto build = [](World& world, SceneObject*& eye) -> Camera& {
            world.setScreenSize(540, 960);
            SceneObject& rig = world.createObject("Rig");
            eye = &world.createObject("Main Camera", &rig);
            eye->setPosition({0, 20, -15});
            eye->setEulerAngles({50, 0, 0});
            return eye->addComponent<Camera>();
        };
        World used, fresh;
        SceneObject *eye = nullptr, *freshEye = nullptr;
        Camera& cam = build(used, eye);
        Camera& freshCam = build(fresh, freshEye);
        // Compares bit-equal values on purpose: both cameras do the same arithmetic on the same
        // inputs, so no tolerance is needed.
        auto same = [](const Mat4& a, const Mat4& b) { return std::equal(a.m, a.m + 16, b.m); };
        // Makes the used camera compute and keep its matrices before the change. The fresh one
        // converts for the first time after it, so a stale matrix shows as a difference.
        cam.worldToScreenPoint(point);
        // Copies, so they still hold the old values after the change.
        const Mat4 view = cam.viewMatrix(), projection = cam.projectionMatrix();
        c.change(used, *eye->parent(), *eye, cam);
        c.change(fresh, *freshEye->parent(), *freshEye, freshCam);
        EXPECT_EQ(cam.worldToScreenPoint(point), freshCam.worldToScreenPoint(point)) << c.what;
        EXPECT_TRUE(same(cam.viewMatrix(), freshCam.viewMatrix())) << c.what;
        EXPECT_TRUE(same(cam.projectionMatrix(), freshCam.projectionMatrix())) << c.what;
        // Guards the case itself: a change that altered neither matrix would pass the checks above
        // even with stale matrices. The first three cases alter the view, the last three the
        // projection.
        EXPECT_FALSE(same(cam.viewMatrix(), view) && same(cam.projectionMatrix(), projection)) << c.what;
    }
}
