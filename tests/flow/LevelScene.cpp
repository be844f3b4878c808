/*
 * Builds in code the scenes that the flow tests play: a loader scene, numbered level scenes, and
 * the build list that puts the loader in front. levelScene and loaderScene return functions that
 * fill a World when they are run, so nothing is created until a scene is loaded. A level creates
 * its plain objects first and then the canvas, because moneyCounter, upgradeLines and
 * resultsScreen hang their parts under it. The numbers in LevelSetup are copied onto the
 * components while the scene is being built, so they are in place when the factory returns. Names
 * and tags come mostly from shared constants, since the flow finds these objects by name.
 */
#include "LevelScene.h"

#include "board/Grabber.h"
#include "core/SceneNames.h"
#include "flow/CurrentGameState.h"
#include "flow/LevelManager.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "flow/UpgradeSystemManager.h"
#include "platform/camera/Camera.h"
#include "platform/input/TargetResolvers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "services/GameDesignManager.h"
#include "services/HapticManager.h"
#include "support/UiBox.h"

namespace hatchline::testing {
namespace {

using hl::testing::uiBox;

// Returns the box still active, so a caller that wants it hidden has to switch it off. Its image
// keeps the default raycastTarget, unlike the other images built here, which turn it off.
hl::SceneObject& button(hl::World& world, const std::string& name, hl::SceneObject& parent, float x, float y,
                        float w, float h) {
    hl::SceneObject& o = uiBox(world, name, parent, x, y, w, h);
    o.addComponent<hl::Image>();
    o.addComponent<hl::Button>();
    return o;
}

// Every label gets the same box at its parent's origin, so labels overlap. That is harmless for
// tests that read the text and not its place.
hl::Text& label(hl::World& world, const std::string& name, hl::SceneObject& parent) {
    return uiBox(world, name, parent, 0, 0, 200, 50).addComponent<hl::Text>();
}

// Hides two levels: the screen and, separately, its button. Activating the screen therefore does
// not bring up the button, which needs its own activation later. The value names are parameters
// because the success and failure screens name these children differently.
hl::SceneObject& resultsScreen(hl::World& world, hl::SceneObject& canvas, const char* name,
                               const char* coinValue, const char* totalMoney) {
    hl::SceneObject& screen = uiBox(world, name, canvas, 0, 0, 1080, 1920);
    // Keeps the screen-sized image out of pointer hits, so it cannot take a tap meant for the
    // button.
    screen.addComponent<hl::Image>().raycastTarget = false;
    button(world, children::FullscreenButton, screen, 340, 300, 400, 200).setActive(false);
    label(world, coinValue, screen);
    label(world, totalMoney, screen);
    screen.setActive(false);
    return screen;
}

void upgradeLines(hl::World& world, hl::SceneObject& canvas, const LevelSetup& setup) {
    hl::SceneObject& root = uiBox(world, names::UpgradeButtons, canvas, 0, 400, 1080, 300);
    auto& lines = root.addComponent<UpgradeSystemManager>();
    lines.upgradeButtonCount = setup.upgradeButtonCount;
    // Pointers into the component, one row per line, let the loop fill eight separately named
    // fields. With the default setup, row 0 writes 100 as the begin price and 50 as the step. The
    // loop reads lines[0] to lines[3] unchecked, so a setup must supply at least four pairs.
    int* fields[4][2] = {{&lines.upgrade1BeginMoney, &lines.upgrade1IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade2BeginMoney, &lines.upgrade2IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade3BeginMoney, &lines.upgrade3IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade4BeginMoney, &lines.upgrade4IncreasingMoneyAmountPerLevel}};
    const char* const buttonNames[4] = {children::Upgrade1, children::Upgrade2, children::Upgrade3,
                                        children::Upgrade4};
    for (size_t i = 0; i < 4; ++i) {
        *fields[i][0] = setup.lines[i].first;
        *fields[i][1] = setup.lines[i].second;
        // Lines start at x = 20, 280, 540 and 800. Each is 240 wide, which leaves gaps of 20, and
        // the last ends at 1040, inside the 1080 wide root.
        hl::SceneObject& line =
            button(world, buttonNames[i], root, 20.f + 260.f * static_cast<float>(i), 0, 240, 300);
        // Hidden by the scene: start-up shows the first upgradeButtonCount.
        line.setActive(false);
        label(world, children::Level, line);
        label(world, children::MoneyAmount, line);
        // The icons lie on top of the button, so they are taken out of pointer hits and a tap on
        // them still counts for the line.
        uiBox(world, children::Image, line, 0, 100, 100, 100).addComponent<hl::Image>().raycastTarget = false;
        uiBox(world, children::Money, line, 100, 100, 50, 50).addComponent<hl::Image>().raycastTarget = false;
    }
}

void moneyCounter(hl::World& world, hl::SceneObject& canvas, const LevelSetup& setup) {
    hl::SceneObject& ui = uiBox(world, names::MoneyUI, canvas, 0, 0, 1080, 1920);
    auto& money = ui.addComponent<MoneyManager>();
    money.firstLevelMoney = setup.firstLevelMoney;
    money.moneyPoolCount = setup.moneyPoolCount;
    // The component is wired by handle here, in place of references set in an editor.
    money.moneyText = hl::Handle<hl::Text>(&label(world, "MoneyText", ui));
    hl::SceneObject& target = uiBox(world, "MoneyTarget", ui, 900, 1800, 80, 80);
    money.moneyTargetInUI = target.handle();
    // A template, not an object of the scene: the pickups that fly are its copies, which the money
    // tests find as "Coin(Clone)".
    hl::SceneObject& pickup = world.createTemplate("Coin");
    pickup.addComponent<hl::RectTransform>().place({0, 0}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    pickup.addComponent<hl::Image>().raycastTarget = false;
    money.moneyObject = pickup.handle();
}

} // namespace

hl::SceneFactory levelScene(int index, LevelSetup setup) {
    // Captures by value because the returned function outlives this call and runs again when the
    // same level is reloaded.
    return [index, setup](hl::World& world) {
        // The marker lets a test tell which level was loaded, for example "Level3" for index 3.
        world.createObject("Level" + std::to_string(index));
        hl::SceneObject& camera = world.createObject("Main Camera");
        camera.tag = tags::MainCamera;
        camera.addComponent<hl::Camera>();

        auto& design = world.createObject(names::GameDesignManager).addComponent<GameDesignManager>();
        design.MinimumProfitForLevelSuccees = setup.minSuccess;
        design.MaximumProfitForLevelSuccees = setup.maxSuccess;
        design.MinimumProfitForLevelFail = setup.minFail;
        design.MaximumProfitForLevelFail = setup.maxFail;
        world.createObject(names::Grabber).addComponent<Grabber>();
        hl::SceneObject& upgradeSlots = world.createObject(names::UpgradeSlots);
        // Starts at scale zero, so a test can see the start of the level bring the slots to full
        // size.
        upgradeSlots.setLocalScale({0, 0, 0});
        world.createObject(names::StartController);
        world.createObject("GameState").addComponent<CurrentGameState>();

        hl::SceneObject& canvas = world.createObject("Canvas");
        canvas.tag = tags::Canvas;
        canvas.addComponent<hl::Canvas>();
        canvas.addComponent<UIManager>();
        hl::SceneObject& bar = uiBox(world, children::LevelBar, canvas, 0, 1800, 1080, 120);
        label(world, "Text", bar);
        moneyCounter(world, canvas, setup);
        upgradeLines(world, canvas, setup);
        // The start area covers the screen above the upgrade lines.
        hl::SceneObject& startArea = uiBox(world, children::FullscreenButton, canvas, 0, 800, 1080, 1000);
        // Hidden at first, like the upgrade lines; start-up shows it. Its area runs from 800 to
        // 1800, between the upgrade lines (400 to 700) and the level bar (from 1800), so a tap on
        // one does not land on another.
        button(world, children::StartButton, startArea, 0, 0, 1080, 1000).setActive(false);
        resultsScreen(world, canvas, children::FullscreenSuccess, children::CoinValue, children::TotalMoney);
        resultsScreen(world, canvas, children::FullscreenFail, children::CoinValueFail,
                      children::TotalMoneyFail);
    };
}

// These two objects are created here and not in levelScene, so a test that loads a level scene
// directly runs without them.
hl::SceneFactory loaderScene() {
    return [](hl::World& world) {
        world.createObject("LevelManager").addComponent<LevelManager>();
        world.createObject("HapticManager").addComponent<HapticManager>();
    };
}

void aimAtInterface(hl::World& world) {
    // The resolver returns false for an object without a RectTransform or without a screen
    // rectangle, and so claims interface objects alone.
    world.statics<hl::TargetResolvers>().addRect(
        [](const hl::SceneObject& object, float& x, float& y, float& w, float& h) {
            return object.getComponent<hl::RectTransform>() && hl::screenRectOf(object, x, y, w, h);
        });
}

std::vector<hl::SceneFactory> buildList(int levels, LevelSetup setup) {
    // The loader takes index 0, so the level scene made with index k also sits at position k of
    // the list. With no levels the list holds just the loader.
    std::vector<hl::SceneFactory> list{loaderScene()};
    for (int index = 1; index <= levels; ++index)
        list.push_back(levelScene(index, setup));
    return list;
}

} // namespace hatchline::testing
