// Rigid bodies and the character controller: forces, an egg's pieces bursting, falling and
// coming to rest on the ground, and a character that walls hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;

namespace {

// A world with a wide static floor. Tests drive it in frames of 0.02 s, and place things by hand
// relative to the floor's top.
struct BodyTest : ::testing::Test {
    World world;
    SceneObject* ground = nullptr;

    void SetUp() override {
        world.console().setEcho(false);
        // Top face at y = 0.
        ground = &world.createObject("Ground");
        auto& box = ground->addComponent<BoxCollider>();
        box.size = {100, 1, 100};
        box.center = {0, -0.5f, 0};
    }

    void run(float seconds) {
        // Rounded, not cut off: a float quotient just under a whole number would otherwise lose a
        // frame. For example, 0.5 s gives 25 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i)
            world.frame(0.02f);
    }
};

TEST_F(BodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float speed; // after one step, from a push of 10 on a body of mass 2
    };
    // The expected speeds are 0.1, 0.2, 5 and 10: mass counts for Force and Impulse, the step's
    // length for Force and Acceleration.
    for (Case c : {Case{ForceMode::Force, 10.f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10.f * 0.02f},
                   Case{ForceMode::Impulse, 10.f / 2}, Case{ForceMode::VelocityChange, 10.f}}) {
        SceneObject& o = world.createObject("Body");
        o.setPosition({0, 10, 0});
        auto& body = o.addComponent<Rigidbody>();
        body.mass = 2;
        body.useGravity = false;
        body.addForce({10, 0, 0}, c.mode);
        world.frame(0.02f);
        EXPECT_NEAR(body.velocity.x, c.speed, 1e-5f) << static_cast<int>(c.mode);
        // The step changes the velocity first and then moves the body with the new one, so Force
        // gives 0.1 * 0.02 = 0.002 in the very first step. Moving with the old velocity would
        // leave x at 0.
        EXPECT_NEAR(o.position().x, c.speed * 0.02f, 1e-6f) << static_cast<int>(c.mode);
        world.frame(0.02f);
        // If the push were kept, Force would reach 0.2 here and Impulse 10.
        EXPECT_NEAR(body.velocity.x, c.speed, 1e-5f) << "a force lasts one step";
        world.destroy(o);
    }
}

TEST_F(BodyTest, KinematicAndDisabledBodiesStayPut) {
    SceneObject& o = world.createObject("Piece");
    o.setPosition({0, 5, 0});
    auto& body = o.addComponent<Rigidbody>();
    body.setKinematic(true);
    // The push must be dropped, not saved up: 100 upwards released later would carry the piece
    // above 5, and the last height check expects it below.
    body.addForce({0, 100, 0}, ForceMode::VelocityChange);
    run(0.2f);
    EXPECT_EQ(o.position(), (Vec3{0, 5, 0}));
    body.setKinematic(false);
    body.setEnabled(false);
    run(0.2f);
    EXPECT_EQ(o.position(), (Vec3{0, 5, 0}));
    body.setEnabled(true);
    // Enabling twice must not register the body twice; the count of two below covers just this
    // body and its copy.
    body.setEnabled(true);
    run(0.2f);
    EXPECT_LT(o.position().y, 5.f) << "gravity takes over";

    // A copy of a moving body is a body of its own; each is stepped once.
    SceneObject& copy = world.instantiate(o, Vec3{3, 10, 0}, Quat::identity());
    Physics& physics = Physics::of(world);
    EXPECT_EQ(physics.bodyCount(), 2u);
    const float before = o.position().y;
    run(0.1f);
    EXPECT_LT(copy.position().y, 10.f);
    // Holds only if the copy takes over the velocity as well: starting from rest, it would lag by
    // the speed already gained times 0.1 s.
    EXPECT_NEAR(before - o.position().y, 10.f - copy.position().y, 0.05f) << "the same fall";
    world.destroy(copy);
    // Destruction takes effect at the end of a frame, so the count drops only after one has run.
    run(0.02f);
    EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(BodyTest, BurstShellPiecesFlyOutwardsFallAndComeToRestOnTheGround) {
    // A shell of eight pieces around its centre, held kinematic until it bursts, inside a dino
    // root whose own box collider the pieces fly out through.
    SceneObject& dino = world.createObject("Dino");
    dino.addComponent<BoxCollider>().size = {2, 2, 2};
    dino.setPosition({0, 1, 0});
    SceneObject& shell = world.createObject("Shell", &dino);
    const Vec3 centre = shell.position();
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 8; ++i) {
        // The pieces stand 45 degrees apart on a circle of radius 0.4, every second one 0.1
        // higher. Piece 1, for instance, is offset by about {0.283, 0.1, 0.283}.
        float a = static_cast<float>(i) * kPi / 4;
        SceneObject& piece = world.createObject("Piece", &shell);
        piece.tag = "Piece";
        piece.setPosition(centre +
                          Vec3{0.4f * std::cos(a), 0.1f * static_cast<float>(i % 2), 0.4f * std::sin(a)});
        piece.addComponent<BoxCollider>().size = {0.3f, 0.1f, 0.3f};
        piece.addComponent<Rigidbody>().setKinematic(true);
        pieces.push_back(&piece);
    }
    SceneObject& far = world.createObject("FarPiece");
    far.tag = "Piece";
    // Far outside the burst's radius of 10, and at half its own height of 0.1, so it starts out
    // lying on the ground.
    far.setPosition({30, 0.05f, 0});
    far.addComponent<BoxCollider>().size = {0.3f, 0.1f, 0.3f};
    far.addComponent<Rigidbody>();
    run(0.5f); // the far piece settles first

    const Vec3 farRest = far.position();
    for (auto* p : pieces)
        p->getComponent<Rigidbody>()->setKinematic(false);
    // The push is given per collider found, which works because each piece has exactly one; a body
    // with two would be pushed twice. The tag keeps out other colliders in reach, such as the
    // ground.
    for (auto& c : Physics::of(world).overlapSphere(centre, 10))
        if (c->object().compareTag("Piece"))
            if (auto* body = c->attachedRigidbody()) body->addExplosionForce(300, centre, 10, 1);

    float highest = 0;
    // Five seconds, long enough for the flight and the settling. The peak has to be gathered on
    // the way, since the pieces are back on the ground at the end.
    for (int i = 0; i < 250; ++i) {
        world.frame(0.02f);
        for (auto* p : pieces)
            highest = std::max(highest, p->position().y);
    }
    EXPECT_GT(highest, centre.y + 1) << "the burst throws the pieces up";
    for (auto* p : pieces) {
        Vec3 outward = p->position() - centre;
        outward.y = 0;
        EXPECT_GT(outward.length(), 2.f) << "thrown away from the centre";
        auto* body = p->getComponent<Rigidbody>();
        EXPECT_LT(body->velocity.length(), 0.05f) << "at rest";
        EXPECT_TRUE(body->touchedGround());
        // The lowest point of the bounds is compared, not the object's position, so the check
        // holds however the piece is turned.
        float bottom = p->getComponent<BoxCollider>()->bounds().min.y;
        EXPECT_NEAR(bottom, 0.f, 0.01f) << "lying on the ground, not in it";
    }
    EXPECT_NEAR(distance(far.position(), farRest), 0.f, 1e-3f) << "beyond the radius: untouched";
}

// Records collision enters on a piece.
struct Bump : ComponentBase<Bump> {
    int hits = 0;
    // The weights tell the sources apart in one number: 1 is a single landing on the ground, 2 a
    // second landing, 101 a landing plus a hit on something else.
    void onCollisionEnter(Collider& other) override { hits += other.object().name == "Ground" ? 1 : 100; }
};

// What holds a body up is the colliders at and below it as they are now: one gone, one added.
TEST_F(BodyTest, ABodyRestsOnTheCollidersBelowItAsTheyComeAndGo) {
    SceneObject& piece = world.createObject("Piece");
    piece.setPosition({0, 1, 0});
    auto& body = piece.addComponent<Rigidbody>();
    // The collider sits on a child while the body is on the parent, so the body has to pick up
    // colliders that come and go below it.
    SceneObject& foot = world.createObject("Foot", &piece);
    auto& spare = foot.addComponent<BoxCollider>();
    spare.setEnabled(false);
    run(0.1f);
    EXPECT_LT(piece.position().y, 1.f) << "nothing of it is solid: it falls";
    world.destroy(spare);
    run(0.1f);
    piece.setPosition({0, 1, 0});
    // The piece has been falling for 0.2 s by now; without the reset it would start the second
    // drop with that speed.
    body.velocity = {};
    foot.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    run(1);
    EXPECT_TRUE(body.touchedGround());
    EXPECT_NEAR(piece.position().y, 0.25f, 0.01f) << "its new foot holds it on the ground";
}

TEST_F(BodyTest, AFallingBodyLandsOnceAndTriggersDoNotHoldIt) {
    SceneObject& mist = world.createObject("Mist");
    auto& trigger = mist.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    // Fills y = 1.5 to 2.5, right in the path of the ball dropped from y = 4.
    trigger.size = {4, 1, 4};
    mist.setPosition({0, 2, 0});

    SceneObject& ball = world.createObject("Ball");
    ball.setPosition({0, 4, 0});
    ball.addComponent<SphereCollider>().radius = 0.25f;
    ball.addComponent<Rigidbody>();
    auto& bump = ball.addComponent<Bump>();
    run(2);
    EXPECT_NEAR(ball.position().y, 0.25f, 0.01f);
    EXPECT_EQ(bump.hits, 1);

    // A layer the ground does not touch: the ball falls through.
    int ghost = world.layers().add("Ghost");
    Physics::of(world).ignoreLayerCollision(ghost, Layers::kDefault);
    ball.setLayer(ghost);
    run(0.5f);
    EXPECT_LT(ball.position().y, -0.5f);
}

TEST_F(BodyTest, ARestingBodySleepsUntilTouchedOrMoved) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& piece, Rigidbody& body, SceneObject& pusher)> wake;
        bool falls; // it then drops below the ground
    };
    const std::vector<Case> cases = {
        {"given a velocity",
         [](SceneObject&, Rigidbody& b, SceneObject&) {
             // The field is written directly, with no call on the body, so a sleeping body must
             // still notice the new value.
             b.velocity = {0, 3, 0};
         },
         false},
        {"given a force",
         [](SceneObject&, Rigidbody& b, SceneObject&) {
             b.addForce({0, 500, 0});
         },
         false},
        {"its object moved",
         [](SceneObject& o, Rigidbody&, SceneObject&) {
             o.setPosition({5, 2, 0});
         },
         false},
        {"a kinematic box moved into it",
         [](SceneObject&, Rigidbody&, SceneObject& pusher) {
             // Both boxes are 0.5 wide, so at x = 0.3 the pusher covers 0.05 to 0.55 and overlaps
             // the piece, which ends at 0.25, by 0.2.
             pusher.setPosition({0.3f, 0.25f, 0});
         },
         false},
        {"the ground gone", [this](SceneObject&, Rigidbody&, SceneObject&) { ground->setActive(false); },
         true},
        {"the ground made a trigger, a query then made",
         [this](SceneObject&, Rigidbody&, SceneObject&) {
             // Only a field is set here, and the ray query runs before the next step. The query
             // must not use up the change: the piece still has to wake and fall.
             ground->getComponent<BoxCollider>()->isTrigger = true;
             Physics::of(world).raycast({0, 5, 0}, {0, -1, 0});
         },
         true},
        {"the ground given a moving body",
         [this](SceneObject&, Rigidbody&, SceneObject&) {
             // The ground stays a solid box, yet as part of a moving body it no longer holds the
             // piece up.
             ground->addComponent<Rigidbody>().useGravity = false;
         },
         true},
    };
    for (const Case& c : cases) {
        // The ground is shared by all cases, so whatever an earlier one did to it is undone first.
        ground->setActive(true);
        ground->getComponent<BoxCollider>()->isTrigger = false;
        if (auto* carried = ground->getComponent<Rigidbody>()) world.destroy(*carried);
        SceneObject& piece = world.createObject("Piece");
        piece.setPosition({0, 1, 0});
        piece.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        auto& body = piece.addComponent<Rigidbody>();
        SceneObject& pusher = world.createObject("Pusher");
        pusher.setPosition({3, 0.25f, 0});
        pusher.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        pusher.addComponent<Rigidbody>().setKinematic(true);
        run(2);
        ASSERT_TRUE(body.isSleeping()) << c.what;
        EXPECT_TRUE(body.touchedGround()) << c.what;
        const Vec3 rest = piece.position();
        EXPECT_NEAR(rest.y, 0.25f, 0.01f) << c.what;
        run(0.5f);
        // Compared exactly: even a tiny drift would mean the body is still being stepped.
        EXPECT_EQ(piece.position(), rest) << c.what << ": asleep it lies still";
        piece.setPosition(rest);
        run(0.1f);
        EXPECT_TRUE(body.isSleeping()) << c.what << ": set where it lies, it has not moved";

        c.wake(piece, body, pusher);
        // A fall gets 25 frames to sink clearly below the ground. The others get only 5, so that
        // the piece is checked before it can settle and go back to sleep.
        run(c.falls ? 0.5f : 0.1f);
        EXPECT_FALSE(body.isSleeping()) << c.what;
        if (c.falls) {
            EXPECT_LT(piece.position().y, 0.f) << c.what;
        } else {
            EXPECT_NE(piece.position(), rest) << c.what;
        }
        world.destroy(piece);
        world.destroy(pusher);
        // Lets the two destructions take effect, so the next piece is not dropped onto the remains
        // of this case.
        world.frame(0.02f);
    }
}

// Asleep, a body still takes part in contacts and queries: a unit's trigger walking over a piece
// meets it, a ray finds it, and the trigger's leave is heard.
TEST_F(BodyTest, ASleepingBodyIsStillMetByTriggersAndRays) {
    struct Count : ComponentBase<Count> {
        int enters = 0, stays = 0, exits = 0; // with anything but the ground
        // The lane's zone spans y = 0 to 1 and so touches the ground all the way; counting that
        // would blur the numbers for the piece.
        static bool counts(const Collider& other) { return other.object().name != "Ground"; }
        void onTriggerEnter(Collider& other) override { enters += counts(other); }
        void onTriggerStay(Collider& other) override { stays += counts(other); }
        void onTriggerExit(Collider& other) override { exits += counts(other); }
    };
    SceneObject& piece = world.createObject("Piece");
    piece.setPosition({0, 1, 0});
    piece.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& body = piece.addComponent<Rigidbody>();
    auto& felt = piece.addComponent<Count>();
    run(2);
    ASSERT_TRUE(body.isSleeping());

    SceneObject& lane = world.createObject("Lane");
    auto& zone = lane.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {1, 1, 1};
    lane.addComponent<Rigidbody>().setKinematic(true);
    auto& seen = lane.addComponent<Count>();
    lane.setPosition({-3, 0.5f, 0});
    for (int i = 0; i < 60; ++i) { // 6 units at 5 a second, across the piece
        lane.setPosition(lane.position() + Vec3{0.1f, 0, 0});
        run(0.02f);
    }
    EXPECT_EQ(seen.enters, 1);
    // The boxes overlap while the lane is within 0.5 + 0.25 = 0.75 of the piece, about 15 of the
    // 60 steps, so the bound leaves ample room.
    EXPECT_GT(seen.stays, 5);
    EXPECT_EQ(seen.exits, 1);
    EXPECT_EQ(felt.enters, 1);
    EXPECT_EQ(felt.exits, 1);
    EXPECT_TRUE(body.isSleeping()) << "a trigger passing over holds nothing up";

    auto hit = Physics::of(world).raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The lane has moved on to x = 3 by now, so the first thing under the ray is the top of the
    // piece at 0.5.
    EXPECT_EQ(hit->object(), &piece);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.02f);
}

struct CharacterTest : BodyTest {
    SceneObject* hero = nullptr;
    CharacterController* controller = nullptr;

    void SetUp() override {
        // Has to come first: it makes the ground that the hero stands on.
        BodyTest::SetUp();
        // A thin wall across x = 2.
        SceneObject& wall = world.createObject("Wall");
        wall.addComponent<BoxCollider>().size = {0.1f, 3, 20};
        wall.setPosition({2, 1.5f, 0});
        hero = &world.createObject("Hero");
        controller = &hero->addComponent<CharacterController>();
        controller->center = {0, 1, 0};
        controller->radius = 0.4f;
        hero->setPosition({0, 0, 0});
    }
};

TEST_F(CharacterTest, AWallHoldsEvenAgainstOneLongMove) {
    // The move ends far beyond a wall only 0.1 thick, so testing the end position alone would miss
    // it; the path in between must be checked. The hero stops at the near face less its radius:
    // 1.95 - 0.4 = 1.55.
    unsigned flags = controller->move({10, 0, 0});
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_NEAR(hero->position().x, 2 - 0.05f - 0.4f, 1e-3f);

    // Sliding along the wall: the blocked part is lost, the rest goes on.
    controller->move({1, 0, 3});
    EXPECT_NEAR(hero->position().x, 2 - 0.05f - 0.4f, 1e-3f);
    EXPECT_NEAR(hero->position().z, 3, 1e-3f);
}

TEST_F(CharacterTest, WalkingWithSimpleMoveStaysOnTheGroundAndAtTheWall) {
    hero->setPosition({0, 0.5f, 0});
    for (int i = 0; i < 120; ++i) {
        // Called once per frame with a speed: 3 a second for 2 s would reach x = 6 without the
        // wall. Starting 0.5 up and ending near 0 shows that it also brings the hero down.
        controller->simpleMove({3, 0, 0});
        world.frame(1 / 60.f);
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(hero->position().y, 0, 0.02f);
    EXPECT_LT(hero->position().x, 2 - 0.05f - 0.4f + 1e-3f);
    EXPECT_GT(hero->position().x, 1.5f);

    // Triggers and layers that do not touch it never block it.
    world.find("Wall")->getComponent<BoxCollider>()->isTrigger = true;
    // From about 1.55 the full move ends near 3.55; a wall that still blocked would keep the hero
    // where it is.
    controller->move({2, 0, 0});
    EXPECT_GT(hero->position().x, 3.f);
}

} // namespace
