// The swerve mover: still until the level starts, then drags steer the player sideways while
// it runs forward, with turning, clamping, gravity and the path-follower mode.
#include <gtest/gtest.h>

#include "TemplateScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "template/SwerveInput.h"

#include "meta/TutorialManager.h"

namespace hatchline::testing {
namespace {

// Builds one player scene from a set of switches and drives it with presses, drags and releases,
// comparing the position and heading before and after. The defaults give a mover with no forward
// speed, turning, clamp or gravity, so each test turns on only what it examines. The tests call
// startLevel before the movement they measure, because the mover ignores input until then. A drag
// call plays its frame itself, so positions can be read straight after it.
struct SwerveSetup {
    float speedInXAxis = 0.1f;
    float speedInZAxis = 0;
    bool isRotate = false;
    bool isClampX = false;
    float clampingBoundaryInX = 0;
    bool applyGravity = false;
    bool isPathFollower = false;
    // Not a mover setting: it adds a floor to the scene, which only the gravity test asks for.
    bool ground = false;
};

hl::SceneFactory swerveScene(SwerveSetup setup) {
    return [setup](hl::World& world) {
        addCamera(world);
        addLevelInterface(world);
        hl::SceneObject* parent = nullptr;
        if (setup.isPathFollower) {
            // On a path the forward motion comes from this moving parent, so the player is created
            // as its child; otherwise the parent stays null and the player is a root.
            parent = &world.createObject("Path");
            parent->addComponent<Runner>().speed = 3;
        }
        hl::SceneObject& player = world.createObject("Player", parent);
        player.addComponent<hl::CharacterController>();
        auto& mover = player.addComponent<SwerveInput>();
        mover.speedInXAxis = setup.speedInXAxis;
        mover.speedInZAxis = setup.speedInZAxis;
        mover.isRotate = setup.isRotate;
        mover.isClampX = setup.isClampX;
        mover.clampingBoundaryInX = setup.clampingBoundaryInX;
        mover.applyGravity = setup.applyGravity;
        mover.isPathFollower = setup.isPathFollower;
        if (setup.ground) {
            hl::SceneObject& ground = world.createObject("Ground");
            ground.setPosition({0, -2, 0});
            ground.addComponent<hl::BoxCollider>().size = {20, 2, 20};
        }
        hl::SceneObject& hints = world.createObject("TutorialManager");
        hints.addComponent<TutorialManager>();
        // The hint starts hidden, so seeing it active later proves that the manager showed it.
        world.createObject("Swerve", &hints).setActive(false);
    };
}

hl::SceneObject& player(GameDriver& game) {
    return *game.world().find("Player");
}

constexpr hl::Vec2 kDragStart{200, 200};

TEST(SwerveInput, StandsStillUntilTheLevelStartsThenRunsForward) {
    GameDriver game({swerveScene({.speedInXAxis = 0.1f, .speedInZAxis = 5})});
    game.loadScene(0);
    game.press(kDragStart);
    game.move(kDragStart + hl::Vec2{60, 0});
    game.release();
    game.stepSeconds(0.5);
    // Exact equality is meant: a drag before the start must not move the player at all.
    EXPECT_EQ(player(game).position(), hl::Vec3{});

    startLevel(game);
    // Read after startLevel so that movement during the start is left out of the measured second.
    const float z0 = player(game).position().z;
    game.stepFrames(60);
    EXPECT_NEAR(player(game).position().z - z0, 5.f, 1e-3f) << "5 units a second forward";
    EXPECT_FLOAT_EQ(player(game).position().x, 0);
}

// The move is pixels times speed times 0.02: 30 * 0.1 * 0.02 = 0.06 and -50 * 0.2 * 0.02 = -0.2.
// With the frame time of 1/60 s the first would be 0.05, which the tolerance rejects.
TEST(SwerveInput, ADragOfOneFrameMovesByThePhysicsStepAndStopsWhenHeldOrReleased) {
    struct Case {
        float pixels, speedInXAxis, expected;
    };
    for (const Case c : {Case{30, 0.1f, 0.06f}, Case{-50, 0.2f, -0.2f}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.pixels);
        GameDriver game({swerveScene({.speedInXAxis = c.speedInXAxis})});
        game.loadScene(0);
        startLevel(game);
        game.press(kDragStart);
        const float x0 = player(game).position().x;
        game.move(kDragStart + hl::Vec2{c.pixels, 0});
        const float x1 = player(game).position().x;
        EXPECT_NEAR(x1 - x0, c.expected, 1e-5f) << "sized by the 0.02 s step, not the frame";
        // The finger is still down but hasn't moved since the last frame, so the drag for this
        // frame is zero.
        game.stepFrames(1);
        EXPECT_FLOAT_EQ(player(game).position().x, x1) << "a finger held still steers nowhere";
        game.release();
        game.stepFrames(3);
        EXPECT_FLOAT_EQ(player(game).position().x, x1);
        EXPECT_EQ(player(game).rotation(), hl::Quat::identity()) << "without turning, the heading stays";
    }
}

// The free player would move 20 * 1 * 0.02 = 0.4 a frame, or 10 units over the 25 moves to the
// right, so the bound of 2 is reached early and has to hold for the rest of the sweep.
TEST(SwerveInput, TheClampKeepsThePlayerInsideTheBoundEveryFrame) {
    for (const bool pathFollower : {false, true}) {
        SCOPED_TRACE(pathFollower);
        // On a path the ease lags far behind the finger, so it takes a faster swerve to reach the bound.
        GameDriver game({swerveScene({.speedInXAxis = pathFollower ? 20.f : 1.f,
                                      .isClampX = true,
                                      .clampingBoundaryInX = 2,
                                      .isPathFollower = pathFollower})});
        game.loadScene(0);
        startLevel(game);
        // Sideways is world x for the free player and local y on a path.
        auto sideways = [&] {
            return pathFollower ? player(game).localPosition().y : player(game).position().x;
        };
        // Right across the screen and back, 20 pixels a frame.
        game.press({20, 200});
        float highest = 0, lowest = 0;
        // Called after each move, because a clamp that let the player out for a single frame would
        // go unseen at the end of the sweep.
        auto check = [&] {
            EXPECT_LE(std::abs(sideways()), 2.f + 1e-5f);
            highest = std::max(highest, sideways());
            lowest = std::min(lowest, sideways());
        };
        for (float x = 40; x <= 520; x += 20) {
            game.move({x, 200});
            check();
        }
        for (float x = 500; x >= 20; x -= 20) {
            game.move({x, 200});
            check();
        }
        EXPECT_NEAR(highest, 2.f, 1e-4f) << "the bound is reached, not just respected";
        EXPECT_NEAR(lowest, -2.f, 1e-4f);
        game.release();
    }
}

TEST(SwerveInput, TurnsTowardsTheDragAndBackWhenTheFingerRests) {
    GameDriver game({swerveScene({.speedInXAxis = 0.1f, .isRotate = true})});
    game.loadScene(0);
    startLevel(game);
    game.press(kDragStart);
    for (float frame = 1; frame <= 20; ++frame)
        game.move(kDragStart + hl::Vec2{frame * 10.f, 0});
    // Read before the release, since the heading starts to return once the drag stops.
    const float turned = player(game).eulerAngles().y;
    EXPECT_GT(turned, 5.f) << "turned right, towards the drag";
    EXPECT_LT(turned, 90.f);
    game.release();
    game.stepSeconds(2);
    const float yaw = player(game).eulerAngles().y;
    // A heading just left of forward reads as nearly 360, so the shorter way round is measured:
    // 359.8 counts as 0.2 away.
    EXPECT_LT(std::min(yaw, 360 - yaw), 0.5f) << "back to facing forward";
}

TEST(SwerveInput, GravityPullsThePlayerDownUntilTheGroundHoldsIt) {
    {
        GameDriver game({swerveScene({.applyGravity = true})});
        game.loadScene(0);
        startLevel(game);
        const float y0 = player(game).position().y;
        game.stepFrames(30);
        auto& mover = *player(game).getComponent<SwerveInput>();
        EXPECT_LT(player(game).position().y, y0 - 0.5f);
        // Each frame adds 9.8 * 0.02 = 0.196 of downward speed. The limit is 20 frames' worth,
        // about -3.92, while 30 frames have passed, which leaves room for a late start.
        EXPECT_LT(mover.verticalSpeed, -9.8f * 0.02f * 20) << "falls faster each frame";
    }
    {
        GameDriver game({swerveScene({.applyGravity = true, .ground = true})});
        game.loadScene(0);
        startLevel(game);
        // Long enough for an unsupported player to drop far below the floor, so staying near 0
        // shows that the ground stopped it.
        game.stepSeconds(2);
        // The capsule's foot rests on the ground's top at y = -1.
        EXPECT_NEAR(player(game).position().y, 0.f, 0.2f);
        EXPECT_GT(player(game).position().y, -0.05f);
    }
}

// The drag sets a target of 50 * 1 * 0.02 = 1 on the local y axis and the player eases towards it,
// so one frame later it lies between 0 and 1.
TEST(SwerveInput, OnAPathTheDragEasesTheLocalSidewaysAxisAndTheParentCarries) {
    GameDriver game({swerveScene({.speedInXAxis = 1, .isPathFollower = true})});
    game.loadScene(0);
    startLevel(game);
    game.press(kDragStart);
    game.move(kDragStart + hl::Vec2{50, 0});
    const float afterDrag = player(game).localPosition().y;
    EXPECT_GT(afterDrag, 0.f);
    EXPECT_LT(afterDrag, 50 * 0.02f) << "eased, not jumped to the target";
    game.release();
    game.stepSeconds(1);
    const hl::Vec3 local = player(game).localPosition();
    EXPECT_GT(local.y, afterDrag) << "the ease goes on after the finger stops";
    EXPECT_FLOAT_EQ(local.x, 0);
    // Local z stays 0 while world z grows, so the forward movement can only come from the parent.
    EXPECT_FLOAT_EQ(local.z, 0) << "no controller moves on a path";
    EXPECT_GT(player(game).position().z, 2.f) << "the parent carries it forward";
}

// Checks at 3.5 s and 4.5 s after the start, on either side of the four seconds. The second spent
// waiting beforehand must not count towards them.
TEST(SwerveInput, TheSwerveHintShowsForFourSecondsFromTheLevelStart) {
    GameDriver game({swerveScene({})});
    game.loadScene(0);
    game.stepSeconds(1);
    // Looked up through its parent because a hidden object isn't found by name in the world.
    hl::SceneObject* hint = game.world().find("TutorialManager")->findChild("Swerve");
    EXPECT_FALSE(hint->activeSelf()) << "not before the level starts";
    startLevel(game);
    game.stepSeconds(3.5);
    EXPECT_TRUE(hint->activeSelf());
    game.stepSeconds(1);
    EXPECT_FALSE(hint->activeSelf());
}

} // namespace
} // namespace hatchline::testing
