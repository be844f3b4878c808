// Walking the march path: joining at the nearest point, pausing, speed along the curve and
// the end-of-path modes.
#include <gtest/gtest.h>

#include "battle/PathFollower.h"
#include "core/SceneNames.h"
#include "platform/path/BezierPathComponent.h"
#include "support/GameDriver.h"

using namespace hatchline;

namespace {

// A bent path in the ground plane, about 80 long.
const std::vector<hl::Vec3> kAnchors{{0, 0, 0}, {10, 0, 25}, {-10, 0, 50}, {0, 0, 75}};

// Compares axis by axis, so a failure shows which one is off. The tolerance holds for each axis,
// not for the distance between the points.
void expectNear(hl::Vec3 a, hl::Vec3 b, float tolerance = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A scene with one path and one unit. The follower starts disabled, so each test can set its path
// and speed before it first runs.
struct Walk : ::testing::Test {
    hl::testing::GameDriver driver{{[](hl::World& world) {
        world.createObject(names::BattlePath).addComponent<hl::BezierPathComponent>(hl::PathShape{kAnchors});
        world.createObject("Unit").addComponent<PathFollower>().setEnabled(false);
    }}};
    // These three point into the driver's current world, so they have to be looked up again after
    // each scene load.
    hl::BezierPathComponent* path = nullptr;
    hl::SceneObject* unit = nullptr;
    PathFollower* walker = nullptr;

    // Besides running before each test, this is called by hand where one test needs a fresh scene
    // for several cases.
    void SetUp() override {
        driver.loadScene(0);
        path = driver.world().find(names::BattlePath)->getComponent<hl::BezierPathComponent>();
        unit = driver.world().find("Unit");
        walker = unit->getComponent<PathFollower>();
    }
    /// Puts the unit at `at` and sends it off along the path.
    void join(hl::Vec3 at, float speed, hl::EndOfPath mode = hl::EndOfPath::Loop) {
        unit->setPosition(at);
        walker->battlePath = path;
        walker->speed = speed;
        walker->endOfPathInstruction = mode;
        // Enabled last, so that the follower already has its path, speed and end mode when it
        // starts.
        walker->setEnabled(true);
    }
};

} // namespace

TEST_F(Walk, JoinsAtTheNearestPointAndWalksFromThere) {
    hl::Vec3 off{14, 3, 24};
    // With speed 0 the first frame only snaps the unit to the path, so its place can be compared
    // with the nearest point exactly.
    join(off, 0);
    driver.stepFrames(1);
    hl::Vec3 nearest = path->closestPointOnPath(off);
    expectNear(unit->position(), nearest);
    EXPECT_NEAR(walker->distanceTravelled, path->closestDistanceAlongPath(nearest), 1e-3f);
    // The unit joins near the anchor (10, 0, 25), which is about 26.9 from the start in a straight
    // line, so a count begun at the start would fall well short of 20.
    EXPECT_GT(walker->distanceTravelled, 20.f) << "not counted from the start";

    // Off and on again: no second snap.
    walker->setEnabled(false);
    // Moved far off while the follower is disabled. A second snap would join at the point nearest
    // to here; instead the kept distance puts the unit back where it was.
    unit->setPosition({50, 0, 0});
    walker->setEnabled(true);
    driver.stepFrames(1);
    expectNear(unit->position(), nearest);
}

TEST_F(Walk, CoversItsSpeedAlongTheCurvePerGameSecond) {
    join({0, 0, 0}, 15);
    // One frame lets the unit join the path before its starting distance is read.
    driver.stepFrames(1);
    float start = walker->distanceTravelled;
    driver.stepSeconds(2);
    float walked = walker->distanceTravelled - start;
    EXPECT_NEAR(walked, 30.f, 0.5f);
    expectNear(unit->position(), path->pointAtDistance(walker->distanceTravelled));
    EXPECT_LT(hl::distance(unit->position(), path->pointAtDistance(start)), walked - 1.f)
        << "the straight line is shorter than the walk through the bend";
    expectNear(unit->forward(), path->directionAtDistance(walker->distanceTravelled));

    driver.world().time().timeScale = 4; // the speed-up
    driver.stepSeconds(0.5);
    // The steps are counted in game seconds, so a time scale of 4 adds no distance to them: 30
    // from the first 2 s and 15 * 0.5 = 7.5 from this half second make 37.5.
    EXPECT_NEAR(walker->distanceTravelled - start, 37.5f, 0.5f);
}

TEST_F(Walk, APausedUnitKeepsItsPlace) {
    join({0, 0, 0}, 15);
    driver.stepSeconds(1);
    walker->isPaused = true;
    float held = walker->distanceTravelled;
    hl::Vec3 at = unit->position();
    driver.stepSeconds(1);
    EXPECT_EQ(walker->distanceTravelled, held);
    EXPECT_EQ(unit->position(), at);
    walker->isPaused = false;
    driver.stepSeconds(0.5);
    // Only the half second after the pause counts, 15 * 0.5 = 7.5. Had the paused second been made
    // up for, it would be 22.5.
    EXPECT_NEAR(walker->distanceTravelled - held, 7.5f, 0.3f);
}

TEST_F(Walk, TheEndOfPathModes) {
    // Where a unit that has run `beyond` past the end stands.
    enum class Where { WalkedBack, WrappedToStart, AtTheEnd };
    struct Case {
        hl::EndOfPath mode;
        Where where;
    };
    const Case cases[] = {{hl::EndOfPath::Reverse, Where::WalkedBack},
                          {hl::EndOfPath::Loop, Where::WrappedToStart},
                          {hl::EndOfPath::Stop, Where::AtTheEnd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode));
        // Each mode needs a fresh scene, since the case before leaves its unit already past the
        // end.
        SetUp();
        float length = path->length();
        join(path->pointAtDistance(length - 10), 15, c.mode);
        driver.stepSeconds(1); // 15 on: 5 beyond the end
        float beyond = walker->distanceTravelled - length;
        ASSERT_NEAR(beyond, 5, 0.5f) << "the follower never wraps its own count";
        // The expected points are read in Stop mode, so the path lookup itself neither wraps nor
        // turns back.
        const hl::EndOfPath exact = hl::EndOfPath::Stop;
        // With 5 beyond the end, Reverse stands 5 before the end, Loop 5 after the start, and Stop
        // on the end itself.
        hl::Vec3 expected = c.where == Where::WalkedBack       ? path->pointAtDistance(length - beyond, exact)
                            : c.where == Where::WrappedToStart ? path->pointAtDistance(beyond, exact)
                                                               : path->pointAtDistance(length, exact);
        expectNear(unit->position(), expected, 0.05f);
    }
}

TEST_F(Walk, TheRotationAtAPositionDependsOnlyOnItsNearestPoint) {
    // The follower stays disabled here: the rotation lookup needs only its path.
    walker->battlePath = path;
    hl::Vec3 onPath = path->pointAtDistance(30);
    // Level and at right angles to the path, so a step of 2 along it leaves the nearest point at
    // distance 30.
    hl::Vec3 side = hl::cross(path->directionAtDistance(30), hl::Vec3::up()).normalized();
    hl::Quat expected = path->rotationAtDistance(30);
    for (hl::Vec3 at : {onPath, onPath + side * 2.f, onPath + hl::Vec3(0, 5, 0)}) {
        hl::Quat got = walker->GetRotaionOfTrans(at);
        // Forward directions are compared instead of quaternions, because a quaternion and its
        // negative stand for the same rotation.
        expectNear(got * hl::Vec3::forward(), expected * hl::Vec3::forward(), 1e-3f);
    }
    // The follower's own unit plays no part.
    unit->setPosition({100, 0, 100});
    expectNear(walker->GetRotaionOfTrans(onPath) * hl::Vec3::forward(), expected * hl::Vec3::forward(),
               1e-3f);
}

TEST_F(Walk, AnEditedPathRereadsTheDistanceFromWhereTheUnitStands) {
    join({0, 0, 0}, 0);
    driver.stepFrames(1);
    // The path now starts 10 further back.
    std::vector<hl::Vec3> longer{{0, 0, -10}};
    longer.insert(longer.end(), kAnchors.begin(), kAnchors.end());
    // No frame is stepped after this, so the follower must update its distance during the call
    // itself.
    path->setAnchors(longer);
    EXPECT_NEAR(walker->distanceTravelled, path->closestDistanceAlongPath({0, 0, 0}), 1e-3f);
    // The unit stands at the old start, which now lies one stretch of about 10 along the path.
    EXPECT_GT(walker->distanceTravelled, 9.f);
}

TEST_F(Walk, AnEditAfterAUnitIsGoneReachesOnlyTheUnitsStillWalking) {
    join({0, 0, 0}, 0);
    hl::SceneObject& fallen = driver.world().instantiate(*unit);
    // The copy gets a frame to start following before it is destroyed, and the frame after that
    // lets the removal finish before the path is edited.
    driver.stepFrames(1);
    driver.world().destroy(fallen);
    driver.stepFrames(1);
    std::vector<hl::Vec3> longer{{0, 0, -10}};
    longer.insert(longer.end(), kAnchors.begin(), kAnchors.end());
    path->setAnchors(longer); // under the address sanitizer, a listener left behind would fail here
    EXPECT_GT(walker->distanceTravelled, 9.f);
}

TEST_F(Walk, WithoutAPathAUnitStandsStill) {
    unit->setPosition({3, 0, 3});
    // The follower's path is left unset, and a speed alone must not move the unit.
    walker->speed = 15;
    walker->setEnabled(true);
    driver.stepSeconds(1);
    EXPECT_EQ(unit->position(), hl::Vec3(3, 0, 3));
}
