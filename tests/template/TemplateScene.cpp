#include "TemplateScene.h"

#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hatchline::testing {
namespace {

hl::SceneObject& box(hl::World& world, const std::string& name, hl::SceneObject& parent, float x, float y,
                     float w, float h) {
    hl::SceneObject& o = world.createObject(name, &parent);
    o.addComponent<hl::RectTransform>().place({0, 0}, {0, 0}, {x, y}, {w, h});
    return o;
}

void resultsScreen(hl::World& world, hl::SceneObject& canvas, const char* name, const char* coinValue,
                   const char* totalMoney) {
    hl::SceneObject& screen = box(world, name, canvas, 0, 0, 1080, 1920);
    box(world, children::FullscreenButton, screen, 340, 300, 400, 200).setActive(false);
    box(world, coinValue, screen, 0, 1000, 200, 50).addComponent<hl::Text>();
    box(world, totalMoney, screen, 0, 900, 200, 50).addComponent<hl::Text>();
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
    hl::SceneObject& startArea = box(world, children::FullscreenButton, canvas, 0, 960, 1080, 960);
    hl::SceneObject& start = box(world, children::StartButton, startArea, 0, 0, 1080, 960);
    start.addComponent<hl::Image>();
    start.addComponent<hl::Button>();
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
