/*
 * Builds the camera and the level interface for small test scenes, and starts a level with a real
 * tap. The interface is laid out with uiBox() in 1080 x 1920 reference pixels. startLevel() finds
 * the button by the path addLevelInterface() creates, so names and nesting must change in both.
 */
#include "TemplateScene.h"

#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/UiBox.h"

namespace hatchline::testing {
namespace {

using hl::testing::uiBox;

void resultsScreen(hl::World& world, hl::SceneObject& canvas, const char* name, const char* coinValue,
                   const char* totalMoney) {
    hl::SceneObject& screen = uiBox(world, name, canvas, 0, 0, 1080, 1920);
    // The button has its own inactive flag: activating the screen shows the labels, but the button
    // stays hidden until it is activated too.
    uiBox(world, children::FullscreenButton, screen, 340, 300, 400, 200).setActive(false);
    uiBox(world, coinValue, screen, 0, 1000, 200, 50).addComponent<hl::Text>();
    uiBox(world, totalMoney, screen, 0, 900, 200, 50).addComponent<hl::Text>();
    screen.setActive(false);
}

} // namespace

hl::SceneObject& addCamera(hl::World& world) {
    hl::SceneObject& camera = world.createObject("Main Camera");
    camera.tag = tags::MainCamera;
    camera.setPosition({0, 8, -10});
    camera.setEulerAngles({30, 0, 0});
    camera.addComponent<hl::Camera>();
    return camera;
}

hl::SceneObject& addLevelInterface(hl::World& world) {
    hl::SceneObject& canvas = world.createObject("Canvas");
    canvas.tag = tags::Canvas;
    canvas.addComponent<hl::Canvas>();
    canvas.addComponent<UIManager>();
    // Covers y 960 to 1920, which leaves the lower half free for other input such as a joystick.
    hl::SceneObject& startArea = uiBox(world, children::FullscreenButton, canvas, 0, 960, 1080, 960);
    hl::SceneObject& start = uiBox(world, children::StartButton, startArea, 0, 0, 1080, 960);
    start.addComponent<hl::Image>();
    start.addComponent<hl::Button>();
    // Hidden at first, which is why startLevel() steps a frame before it taps.
    start.setActive(false);
    resultsScreen(world, canvas, children::FullscreenSuccess, children::CoinValue, children::TotalMoney);
    resultsScreen(world, canvas, children::FullscreenFail, children::CoinValueFail, children::TotalMoneyFail);
    return canvas;
}

void startLevel(hl::testing::GameDriver& game) {
    // The start button shows on the interface's first frame.
    game.stepFrames(1);
    game.tapObject(std::string("Canvas/") + children::FullscreenButton + "/" + children::StartButton);
}

} // namespace hatchline::testing
