/*
 * Builds a complete board scene in code, so that tests can play on it without any stored scene.
 * boardScene wraps a setup in a factory, which fills the world it is given using the small helpers
 * above it. The order of building matters: layers come before the platforms that look them up, all
 * dino templates before they are linked for merging, and the buy button before the platforms,
 * which add themselves to its list. The launch point's follower gets its path only once that path
 * exists. Materials are the one thing shared between scenes; all other objects are made anew on
 * each run.
 */
#include "BoardScene.h"

#include "battle/PathFollower.h"
#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "content/models/DinoTemplate.h"
#include "content/wiring/Wiring.h"
#include "core/AdImage.h"
#include "core/Key.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/PlatformPrices.h"
#include "flow/UIManager.h"
#include "flow/UpgradeDinoSlots.h"
#include "flow/UpgradeSystemManager.h"
#include "meta/TutorialControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "services/AdNetworkManager.h"
#include "services/GameDesignManager.h"

namespace hatchline::testing {
namespace {

hl::SceneObject& child(hl::World& world, hl::SceneObject& parent, std::string name) {
    return world.createObject(std::move(name), &parent);
}

// A price tag: label (child 0) with its icon (child 0 of the label).
hl::SceneObject& priceTag(hl::World& world, hl::SceneObject& platform, const char* name) {
    hl::SceneObject& tag = child(world, platform, name);
    // The label has to be the tag's first child: platform() switches it off through child(0), and
    // further children such as the level text come after it.
    hl::SceneObject& label = child(world, tag, "Label");
    label.addComponent<hl::Text>();
    child(world, label, "Icon").addComponent<hl::SpriteRenderer>();
    return tag;
}

// Level `index + 1` as the shipped game builds it, with small round numbers the tests can
// reason about.
hl::SceneObject& dinoTemplate(hl::World& world, int index) {
    // The index counts from 0 and the level from 1, so index 1 gives level 2 with attack 20 and
    // health 200.
    DinoStats stats;
    stats.level = index + 1;
    stats.attack = 10 * stats.level;
    stats.health = 100 * stats.level;
    stats.tag = tags::levelTag(stats.level);
    hl::SceneObject& root = buildDinoTemplate(world, stats);
    attachDinoComponents(root, stats, index);
    // Set last, because the follower must already be on the dino, and so that this speed replaces
    // whatever the helpers gave it.
    root.getComponent<PathFollower>()->speed = kMarchSpeed;
    return root;
}

// Slot `id` of the row; its platform has the ID the setup gives it.
void platform(hl::World& world, int id, const BoardSetup& setup, BuyDino& buy) {
    // BoardPlay finds a slot by this name and takes its child 0 as the platform, so the name must
    // keep this form and the cell must be created before the slot's other children.
    hl::SceneObject& slot = world.createObject("Slot" + std::to_string(id));
    slot.setPosition({slotX(id), 0, kBoardZ});
    hl::SceneObject& cell = child(world, slot, children::Platform);
    cell.tag = tags::Platforms;
    cell.setLayer(world.layers().nameToLayer(layers::Platform));
    // Three units wide where slots stand four apart, which leaves a gap of one between neighbours,
    // so a tap hits one platform at most.
    cell.addComponent<hl::BoxCollider>().size = {3, 0.2f, 3};
    auto& p = cell.addComponent<Platformss>();
    // Slots count from 1 and the list from 0. A list shorter than the row is allowed: with {7},
    // slot 1 gets ID 7 and slot 2 falls back to its own number, 2.
    p.platformID = static_cast<std::size_t>(id) <= setup.platformIDs.size()
                       ? setup.platformIDs[static_cast<std::size_t>(id - 1)]
                       : id;
    p.OnClick.add(&p, &Platformss::InstEgg);
    p.OnClick2.add(&p, &Platformss::UpgradeSlot);
    p.OnClick3.add(&p, &Platformss::BuyFreeEgg);
    child(world, cell, "Marker").setActive(false);
    hl::SceneObject& upgrade = priceTag(world, cell, children::UpgradeSlotPrice);
    // Only the label is switched off, and its icon goes with it as its child; the tag itself stays
    // active.
    upgrade.child(0)->setActive(false);
    child(world, upgrade, children::Level).addComponent<hl::Text>();
    priceTag(world, cell, children::BuyEggPrice);
    child(world, cell, children::Cube).addComponent<hl::MeshRenderer>();
    child(world, child(world, cell, children::FreeText), "Label").setActive(false);
    child(world, slot, children::Dinosaurs).setLocalPosition({0, kStandingY, 0});
    child(world, slot, children::UpgradeVFX).setActive(false);
    // The button's list holds the cells, not the slots, in slot order.
    buy._Platforms.push_back(cell);
}

// On its own canvas in the top-left corner, clear of the board and the launch point.
BuyDino& buyButton(hl::World& world, const BoardSetup& setup) {
    hl::SceneObject& canvas = world.createObject("Interface");
    canvas.addComponent<hl::Canvas>();
    hl::SceneObject& button = child(world, canvas, names::BuyDino);
    // Covers x 40 to 280 and y 1700 to 1820 in reference pixels. BoardPlay asks for the rectangle
    // on screen and taps its middle, so the button can be moved without changing the tests.
    button.addComponent<hl::RectTransform>().place({0, 0}, {0, 0}, {kBuyButtonX, kBuyButtonY}, {240, 120});
    button.addComponent<hl::Image>();
    auto& press = button.addComponent<hl::Button>();
    hl::SceneObject& label = child(world, button, "Label");
    label.addComponent<hl::RectTransform>();
    label.addComponent<hl::Text>();
    auto& buy = button.addComponent<BuyDino>();
    buy.buyPrice = setup.buyPrice;
    // Joins the click to the purchase; without this listener a tap on the button would buy
    // nothing.
    press.onClick.addListener(buy, &BuyDino::InstantiateDino);
    return buy;
}

} // namespace

const BoardMaterials& boardMaterials() {
    // Made on the first call and kept, so every scene holds the same pointers and a test can tell
    // a material by comparing them. The values go in by position: green, board, normal, start, as
    // the struct declares them.
    static const BoardMaterials materials{
        std::make_shared<hl::Material>(hl::Color{0, 1, 0, 1}, "green"),
        std::make_shared<hl::Material>(hl::Color{0.4f, 0.4f, 0.4f, 1}, "board"),
        std::make_shared<hl::Material>(hl::Color{1, 1, 1, 1}, "normal"),
        std::make_shared<hl::Material>(hl::Color{0.5f, 0.5f, 0.5f, 1}, "start")};
    return materials;
}

hl::SceneFactory boardScene(BoardSetup setup) {
    // The setup is captured by value, because the factory outlives this call and may run again
    // each time a driver loads the scene.
    return [setup](hl::World& world) {
        registerGameLayers(world);
        hl::SceneObject& camera = world.createObject("Main Camera");
        camera.tag = tags::MainCamera;
        // Looking straight down puts world x and z onto the screen: the platforms at z -10 lie in
        // the lower part and the launch point at z 8 in the upper.
        camera.setPosition({0, 30, 0});
        camera.setEulerAngles({90, 0, 0});
        camera.addComponent<hl::Camera>();

        auto& design = world.createObject(names::GameDesignManager).addComponent<GameDesignManager>();
        design.isSimulatorView = setup.simulatorView;
        // The same prices go to PlatformPrices further down; both copies come from the setup so
        // that they agree.
        design.prices = setup.prices;
        design.eggPrices = setup.eggPrices;
        world.createObject("AdImage").addComponent<AdImage>();

        auto& grab = world.createObject(names::Grabber).addComponent<Grabber>();
        for (int i = 0; i < setup.templates; ++i)
            grab._Characters.push_back(dinoTemplate(world, i));
        // Needs the whole list, so it runs after the loop that fills it.
        attachMergeTemplates(grab._Characters);
        grab.isGameActive = setup.gameActive;
        // The guide loads its saved step as the scene starts, so BoardPlay sets this value once
        // more after loading.
        grab.tutCount = setup.tutCount;
        const BoardMaterials& looks = boardMaterials();
        grab.greenMat = looks.green;
        grab.boardMat = looks.board;
        grab.normalMat = looks.normal;
        grab.CreateDinoVFX = world.createTemplate("CreateDinoVFX");

        hl::SceneObject& launch = world.createObject("StartPoint");
        launch.tag = tags::StartPoint;
        launch.setPosition({0, 0, kLaunchZ});
        launch.addComponent<StartingPoint>().startPointMat = looks.start;
        auto& volume = launch.addComponent<hl::CapsuleCollider>();
        // A trigger reports overlaps without pushing, so a dino can be carried into the launch
        // point.
        volume.isTrigger = true;
        volume.radius = 2;
        volume.height = 4;
        hl::SceneObject& turner = child(world, launch, children::RotationFixer);
        auto& turn = turner.addComponent<PathFollower>();
        // Off from the start, as its path is not there yet; battlePath is set further down, once
        // the march path has been created.
        turn.setEnabled(false);

        auto& buy = buyButton(world, setup);
        // IDs run from 1 up to and including the count; the default two slots stand at x -6 and
        // -2.
        for (int id = 1; id <= setup.platforms; ++id)
            platform(world, id, setup, buy);

        hl::SceneObject& boardRoot = world.createObject(names::Board);
        boardRoot.tag = tags::Board;
        auto& prices = boardRoot.addComponent<PlatformPrices>();
        prices.prices = setup.prices;
        prices.eggPrices = setup.eggPrices;

        world.createObject(names::MoneyUI).addComponent<MoneyManager>();
        world.createObject(names::UpgradeButtons).addComponent<UpgradeSystemManager>();
        world.createObject(names::UpgradeSlots).addComponent<UpgradeDinoSlots>();
        world.createObject(names::TutorialManager).addComponent<TutorialControl>();
        world.createObject("AdNetworkManager")
            .addComponent<AdNetworkManager>()
            .Rewarded_PlacementKey_Android = Key::rewardedAndroid;
        hl::SceneObject& canvas = world.createObject("Canvas");
        canvas.tag = tags::Canvas;
        canvas.addComponent<UIManager>();
        // The first anchor is the launch point itself, so the march begins where a dino is let go.
        auto& march = world.createObject(names::BattlePath)
                          .addComponent<hl::BezierPathComponent>(hl::PathShape{kMarchAnchors});
        turn.battlePath = &march;
        grab.MergeVFX = world.createTemplate("MergeVFX");

        hl::SceneObject& reveals = world.createObject(names::CardOpen);
        // One reveal per template, in level order and hidden, so level 1 is child 0.
        for (int level = 1; level <= setup.templates; ++level) {
            hl::SceneObject& reveal = child(world, reveals, "Reveal" + std::to_string(level));
            auto& animator = reveal.addComponent<hl::Animator>();
            animator.states.push_back({"CardAnims", hl::Motion::None, 1, false, "", 0});
            reveal.setActive(false);
        }
        hl::SceneObject& panel = world.createObject(names::CardPanel);
        hl::SceneObject& content =
            child(world, child(world, child(world, panel, "View"), "Viewport"), "Content");
        // Cards match the reveals in number and order: three templates give Card1 to Card3, each
        // with its own back.
        for (int level = 1; level <= setup.templates; ++level)
            child(world, child(world, content, "Card" + std::to_string(level)), children::CardBack);
        hl::SceneObject& cardButton = world.createObject(names::CardButton);
        child(world, cardButton, "Icon");
        child(world, cardButton, "Badge").setActive(false);
    };
}

} // namespace hatchline::testing
