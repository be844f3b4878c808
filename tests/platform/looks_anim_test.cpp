// Animators: parameters and named states become visible motion of the drawn model, in game
// time, without touching any transform the game reads.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Renderer.h"

using namespace hl;

namespace {

Vec3 column(const Mat4& m, int c) {
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

// A dino as the game builds one: a root, the model with the animator, a body below it.
struct AnimatedDino : ::testing::Test {
    World world;
    SceneObject& root = world.createObject("Dino");
    SceneObject& model = world.createObject("Model", &root);
    SceneObject& body = world.createObject("Body", &model);
    Animator& animator = model.addComponent<Animator>();
    MeshRenderer& renderer = body.addComponent<MeshRenderer>();

    void SetUp() override {
        world.console().setEcho(false);
        world.console().setCapture(true);
        root.setPosition({3, 0, 7});
        root.setEulerAngles({0, 90, 0});
        root.setLocalScale({2, 2, 2});
        renderer.mesh = std::make_shared<Mesh>(MeshData{});
        world.frame(1 / 60.f);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            world.frame(1 / 60.f);
    }
    // The animation offset in the model's own axes, as the draw list shows it.
    Mat4 offset() {
        DrawList list = buildDrawList(world);
        EXPECT_EQ(list.meshes.size(), 1u);
        return model.worldToLocal() * list.meshes.at(0).model;
    }
    Vec3 shift() { return column(offset(), 3); }
};

constexpr float kNear = 0.01f;

} // namespace

TEST_F(AnimatedDino, ControlStatesMoveTheDrawnModelAndNeverItsTransforms) {
    const uint64_t rootVersion = root.transformVersion(), modelVersion = model.transformVersion(),
                   bodyVersion = body.transformVersion();
    const Mat4 restBody = body.localToWorld();

    struct Sample {
        float at;      // seconds since "Control" was set
        Vec3 shift;    // offset of the model's origin, its own axes
        float upScale; // length of the drawn up axis
        Vec3 upTo;     // where the model's up axis points
    };
    struct Case {
        int control;
        std::vector<Sample> samples;
    } cases[] = {
        // Breathing: in place, a gentle swell (quarter of its 2.4 s cycle).
        {0, {{0.6f, {0, 0, 0}, 1.06f, {0, 1, 0}}}},
        // Walking: bob up with a slight sway, a quarter into a step cycle.
        {1, {{0.75f, {0, 0.16f, 0}, 1, {-std::sin(8 * kDeg2Rad), std::cos(8 * kDeg2Rad), 0}}}},
        // Fighting: forward and leaning in at the strike, back at rest, again a second later.
        {2,
         {{1.15f, {0, 0, 0.35f}, 1, {0, std::cos(10 * kDeg2Rad), std::sin(10 * kDeg2Rad)}},
          {1.7f, {0, 0, 0}, 1, {0, 1, 0}},
          {2.15f, {0, 0, 0.35f}, 1, {0, std::cos(10 * kDeg2Rad), std::sin(10 * kDeg2Rad)}}}},
        // Dying: on its side and sunk, and it stays so.
        {3, {{2.f, {0, -0.5f, 0}, 1, {-1, 0, 0}}, {5.f, {0, -0.5f, 0}, 1, {-1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        animator.setInteger("Control", c.control);
        float elapsed = 0;
        for (const Sample& s : c.samples) {
            run(s.at - elapsed);
            elapsed = s.at;
            Mat4 m = offset();
            Vec3 at = column(m, 3), up = column(m, 1);
            SCOPED_TRACE("Control " + std::to_string(c.control) + " at " + std::to_string(s.at) + " s");
            EXPECT_NEAR(at.x, s.shift.x, kNear);
            EXPECT_NEAR(at.y, s.shift.y, kNear);
            EXPECT_NEAR(at.z, s.shift.z, kNear);
            EXPECT_NEAR(up.length(), s.upScale, 0.005f);
            Vec3 dir = up.normalized();
            EXPECT_NEAR(dir.x, s.upTo.x, kNear);
            EXPECT_NEAR(dir.y, s.upTo.y, kNear);
            EXPECT_NEAR(dir.z, s.upTo.z, kNear);
        }
    }
    EXPECT_EQ(root.transformVersion(), rootVersion);
    EXPECT_EQ(model.transformVersion(), modelVersion);
    EXPECT_EQ(body.transformVersion(), bodyVersion);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(body.localToWorld().m[i], restBody.m[i]);

    // Game time drives the motion: frozen at time scale 0, gone while the animator is off.
    animator.setInteger("Control", 1);
    run(0.3f);
    Vec3 frozen = shift();
    world.time().timeScale = 0;
    run(0.2f);
    EXPECT_EQ(shift(), frozen);
    // An unscaled animator plays on while the game stands still.
    animator.unscaledTime = true;
    animator.play("Walk");
    run(0.15f);
    EXPECT_NE(shift(), frozen);
    EXPECT_GT(animator.currentStateTime(), 0.1f);
    animator.setEnabled(false);
    Vec3 rest = shift();
    EXPECT_NEAR(rest.length(), 0, 1e-4f);
}

TEST_F(AnimatedDino, NamedStatesBoolsAndTriggers) {
    animator.crossFade = 0;
    animator.states.push_back({"rise", Motion::Rise, 0.5f, false});
    animator.states.push_back({"CardAnims", Motion::Spin, 1.f, true});
    animator.states.push_back({"Reveal", Motion::Pop, 0.5f, false, "Reveal", 1});

    // A played clip starts from its first pose and hands back to the parameters' state.
    animator.play("rise");
    run(1 / 60.f);
    EXPECT_EQ(animator.currentStateName(), "rise");
    EXPECT_LT(shift().y, -0.9f);
    run(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_NEAR(shift().length(), 0, 1e-4f);

    // A looping played state lasts until the parameters pick another state.
    animator.play("CardAnims");
    run(3.f);
    EXPECT_EQ(animator.currentStateName(), "CardAnims");
    animator.setInteger("Control", 1);
    EXPECT_EQ(animator.currentStateName(), "Walk");

    // A trigger plays its state and is used up.
    animator.setTrigger("Reveal");
    EXPECT_EQ(animator.currentStateName(), "Reveal");
    EXPECT_FALSE(animator.getBool("Reveal"));
    run(0.6f);
    EXPECT_EQ(animator.currentStateName(), "Walk");

    // An unknown state is reported and changes nothing.
    animator.play("NoSuchState");
    EXPECT_EQ(animator.currentStateName(), "Walk");
    ASSERT_FALSE(world.console().captured().empty());
    EXPECT_NE(world.console().captured().back().text.find("NoSuchState"), std::string::npos);

    // The record keeps what was played and what changed, not sets that change nothing.
    for (int i = 0; i < 10; ++i)
        animator.setInteger("Control", 1);
    std::vector<std::string> seen;
    for (const auto& r : animator.history())
        seen.push_back(r.name);
    EXPECT_EQ(seen, (std::vector<std::string>{"rise", "CardAnims", "Control", "Reveal", "NoSuchState"}));
    EXPECT_EQ(animator.history()[2].value, 1.f);

    // Bool-driven states: the first matching state wins.
    Animator& player = world.createObject("Player").addComponent<Animator>();
    player.states = {{"Idle", Motion::Breathe, 2.f, true, "Idle", 1},
                     {"Walk", Motion::Walk, 0.6f, true, "Walk", 1}};
    player.setBool("Idle", true);
    EXPECT_EQ(player.currentStateName(), "Idle");
    player.setBool("Idle", false);
    player.setBool("Walk", true);
    EXPECT_EQ(player.currentStateName(), "Walk");
}

TEST_F(AnimatedDino, ChangingStateBlendsInsteadOfJumping) {
    animator.setInteger("Control", 1);
    run(0.75f); // top of a bob
    float before = shift().y;
    animator.setInteger("Control", 3);
    run(1 / 60.f);
    EXPECT_NEAR(shift().y, before, 0.02f) << "the first frame after a change is close to the old pose";
    run(0.2f);
    EXPECT_LT(shift().y, before - 0.05f) << "and the new state takes over within the blend time";
}
