// The path component: a path placed by its object, answering in world space.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/path/BezierPathComponent.h"

using namespace hl;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Each test starts with a new world and an unturned holder at the origin, so local and world
// coordinates agree until a test moves something.
struct PathComponentTest : ::testing::Test {
    World world;
    SceneObject* holder = nullptr;
    BezierPathComponent* path = nullptr;

    void SetUp() override {
        world.console().setEcho(false);
        holder = &world.createObject("BattlePath");
        // A straight local path 10 long along +z.
        path = &holder->addComponent<BezierPathComponent>(PathShape{{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}});
    }
};

TEST_F(PathComponentTest, LocalAnchorsFollowTheObjectsPose) {
    EXPECT_NEAR(path->length(), 10, 1e-3f);
    expectNear(path->pointAtDistance(4), {0, 0, 4});

    // Turned a quarter about y and moved: +z becomes +x.
    holder->setPosition({10, 1, 0});
    holder->setRotation(Quat::euler(0, 90, 0));
    expectNear(path->pointAtDistance(0), {10, 1, 0});
    expectNear(path->pointAtDistance(4), {14, 1, 0});
    expectNear(path->directionAtDistance(4), {1, 0, 0});
    expectNear(path->rotationAtDistance(4) * Vec3::forward(), {1, 0, 0});
    // The path now runs along x from 10 to 20 at y = 1, z = 0. The nearest point has x = 13, which
    // is 13 - 10 = 3 along it.
    EXPECT_NEAR(path->closestDistanceAlongPath({13, 5, 2}), 3, 1e-3f);
    expectNear(path->closestPointOnPath({13, 5, 2}), {13, 1, 0});
    // Time is the fraction of the path: x = 15 is 5 of 10 units, so 0.5.
    EXPECT_NEAR(path->closestTimeOnPath({15, 0, 0}), 0.5f, 1e-3f);

    // A parent's scale stretches it: distances are world units.
    SceneObject& rig = world.createObject("Rig");
    holder->setParent(&rig, false);
    // Clears the holder's own pose, so that the rig's scale is the only thing left acting on the
    // path.
    holder->setLocalPosition({});
    holder->setLocalRotation(Quat::identity());
    rig.setLocalScale({2, 2, 2});
    EXPECT_NEAR(path->length(), 20, 1e-3f);
    // Stop holds a distance past the end at the last point, so 25 gives the end at 20.
    expectNear(path->pointAtDistance(25, EndOfPath::Stop), {0, 0, 20});
}

TEST_F(PathComponentTest, WorldAnchorsIgnoreTheObject) {
    path->setSpace(PathSpace::World);
    holder->setPosition({10, 1, 0});
    // The same anchors are read as world points here, so the holder's move has no effect; back in
    // local space it adds (10, 1, 0).
    expectNear(path->pointAtDistance(4), {0, 0, 4});
    path->setSpace(PathSpace::Local);
    expectNear(path->pointAtDistance(4), {10, 1, 4});
}

TEST_F(PathComponentTest, EditsNotifyAndReshapeButMovesOnlyReshape) {
    int notes = 0;
    float lengthSeen = -1;
    path->subscribe([&] {
        ++notes;
        lengthSeen = path->length(); // listeners see the edited path
    });
    path->setAnchor(2, {0, 0, 20});
    EXPECT_EQ(notes, 1);
    EXPECT_NEAR(lengthSeen, 20, 1e-2f);
    // Neither call is an edit: the path has three anchors, so index 7 does not exist, and it is
    // already open.
    path->setAnchor(7, {1, 1, 1});
    path->setClosed(false);
    EXPECT_EQ(notes, 1) << "edits that change nothing stay quiet";
    holder->setPosition({0, 3, 0});
    EXPECT_EQ(notes, 1);
    expectNear(path->pointAtDistance(0), {0, 3, 0});
}

TEST_F(PathComponentTest, ACopyTakesTheShapeButNotTheSubscribers) {
    int notes = 0;
    path->subscribe([&] { ++notes; });
    SceneObject& copy = world.instantiate(*holder, Vec3{0, 0, 100}, Quat::identity());
    auto* copied = copy.getComponent<BezierPathComponent>();
    ASSERT_NE(copied, nullptr);
    // The copy stands at z = 100, so 9 along its path is 109.
    expectNear(copied->pointAtDistance(9), {0, 0, 109});
    // Moves the copy's start; the original must keep its own anchors and its listener must stay
    // silent.
    copied->setAnchor(0, {0, 0, -5});
    EXPECT_EQ(notes, 0);
    expectNear(path->pointAtDistance(0), {0, 0, 0});
}

} // namespace
