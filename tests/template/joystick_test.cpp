// The joystick mover: still until the level starts, then the stick moves the player on the
// ground plane, turns it at a bounded rate and switches its walk and idle animations.
#include <gtest/gtest.h>

#include <cmath>

#include "TemplateScene.h"
#include "platform/anim/Animator.h"
#include "platform/misc/Joystick.h"
#include "platform/physics/CharacterController.h"
#include "template/JoystickControl.h"

#include "meta/TutorialManager.h"

namespace hatchline::testing {
namespace {

// Units and degrees per second; the mover's settings and the expected results both come from
// these.
constexpr float kSpeed = 4, kTurn = 90;
// The stick sits in the bottom of the screen, clear of the start button.
constexpr hl::Vec2 kStickCentre{270, 200};

// Passing false leaves the stick object out, for the case where the mover finds none.
hl::SceneFactory joystickScene(bool withStick = true) {
    return [withStick](hl::World& world) {
        addCamera(world);
        addLevelInterface(world);
        if (withStick) {
            hl::SceneObject& stick = world.createObject("Joystick");
            stick.tag = "Joystick";
            auto& joystick = stick.addComponent<hl::Joystick>();
            // The bottom 400 of the 960 pixels in the driver's default screen; kStickCentre is the
            // middle of this area.
            joystick.area = {0, 0, 540, 400};
            joystick.mode = hl::Joystick::Mode::Fixed;
            // An offset of 100 pixels from the centre is therefore a full stick.
            joystick.radius = 100;
        }
        hl::SceneObject& player = world.createObject("Player");
        player.addComponent<hl::CharacterController>();
        player.addComponent<hl::Animator>();
        auto& mover = player.addComponent<JoystickControl>();
        mover.movSpeed = kSpeed;
        mover.rotSpeed = kTurn;
        hl::SceneObject& hints = world.createObject("TutorialManager");
        hints.addComponent<TutorialManager>();
        // The hint starts inactive, so a test that sees it active knows it was switched on during
        // play.
        world.createObject("DragAndMove", &hints).setActive(false);
    };
}

hl::SceneObject& player(GameDriver& game) {
    return *game.world().find("Player");
}

bool walking(GameDriver& game) {
    const auto& animator = *player(game).getComponent<hl::Animator>();
    // Checked on each call, so a false result from walking() also means that idle is playing.
    EXPECT_NE(animator.getBool("Walk"), animator.getBool("Idle")) << "exactly one of walk and idle";
    return animator.getBool("Walk");
}

TEST(JoystickControl, TheStickMovesTurnsAndWalksThePlayerOnlyOnceTheLevelHasStarted) {
    GameDriver game({joystickScene()});
    game.loadScene(0);
    game.press(kStickCentre);
    game.move(kStickCentre + hl::Vec2{100, 0});
    game.stepFrames(20);
    EXPECT_EQ(player(game).position(), hl::Vec3{}) << "still before the level starts";
    // The pointer goes up first, so that the tap on the start button is a fresh press.
    game.release();

    startLevel(game);
    game.press(kStickCentre);
    game.move(kStickCentre + hl::Vec2{100, 0}); // full right
    // move() has already run one frame with the full stick, so 29 more make 30. Half a second
    // gives x = 2 and a yaw of 45 degrees.
    game.stepFrames(29);
    // 30 frames of a full stick: 4 units a second, turning 90 degrees a second at most.
    EXPECT_NEAR(player(game).position().x, kSpeed * 30 / 60.f, 1e-3f);
    EXPECT_NEAR(player(game).position().z, 0, 1e-4f);
    EXPECT_NEAR(player(game).eulerAngles().y, kTurn * 30 / 60.f, 0.01f);
    EXPECT_TRUE(walking(game));

    game.move(kStickCentre + hl::Vec2{0, 100}); // full forward
    // Again 1 + 59 frames, so z should reach 4. The full distance is expected although the player
    // still faces partly right at first: movement follows the stick, not the heading.
    game.stepFrames(59);
    EXPECT_NEAR(player(game).position().z, kSpeed * 60 / 60.f, 1e-3f) << "z is forward in world space";
    const float yaw = player(game).eulerAngles().y;
    // Measures the angle from forward on either side, so a yaw of 359.995 counts as 0.005.
    EXPECT_LT(std::min(yaw, 360 - yaw), 0.01f) << "turned back to forward in half a second";
}

TEST(JoystickControl, AStickAtRestLeavesPositionAndHeadingAndPlaysIdle) {
    GameDriver game({joystickScene()});
    game.loadScene(0);
    startLevel(game);
    game.press(kStickCentre);
    // The offset is 100 pixels long (60 and 80 at right angles), so this is a full stick to the
    // left and forward.
    game.move(kStickCentre + hl::Vec2{-60, 80});
    game.stepFrames(10);
    game.release();
    // release() has already run its frame, so these are the values at rest that must hold for the
    // next second.
    const hl::Vec3 at = player(game).position();
    const hl::Quat facing = player(game).rotation();
    EXPECT_LT(at.x, 0);
    EXPECT_GT(at.z, 0);
    game.stepSeconds(1);
    EXPECT_EQ(player(game).position(), at);
    EXPECT_EQ(player(game).rotation(), facing);
    EXPECT_FALSE(walking(game));
}

TEST(JoystickControl, WithoutAJoystickInTheScenePlayerStandsIdle) {
    GameDriver game({joystickScene(false)});
    game.loadScene(0);
    startLevel(game);
    // The same input moves the player in the first test; here there is no stick to read it.
    game.press(kStickCentre);
    game.move(kStickCentre + hl::Vec2{100, 0});
    game.stepSeconds(0.5);
    EXPECT_EQ(player(game).position(), hl::Vec3{});
    EXPECT_FALSE(walking(game));
}

TEST(JoystickControl, TheDragAndMoveHintShowsForFourSecondsFromTheLevelStart) {
    GameDriver game({joystickScene()});
    game.loadScene(0);
    // The pointer is kept so that both checks look at the same object, whether it is active or
    // not.
    hl::SceneObject* hint = game.world().find("TutorialManager")->findChild("DragAndMove");
    startLevel(game);
    // The checks at about 3.5 s and 4.5 s lie on either side of the four seconds, with room for
    // the few frames startLevel() itself uses.
    game.stepSeconds(3.5);
    EXPECT_TRUE(hint->activeSelf());
    game.stepSeconds(1);
    EXPECT_FALSE(hint->activeSelf());
}

} // namespace
} // namespace hatchline::testing
