/*
 * Builds the whole bonus run in code: track, runner, eggs, obstacles, coins, bank, doors and
 * camera, then the level interface adapted to it. buildBonusScene() calls the builders in turn,
 * and most of them record what they made in one BonusSceneObjects. Distances derive from the run's
 * length: pickups and obstacles share the stretch between the start clearance and the bank, and
 * the doors stand at the very end. Eggs, obstacles and coins draw from the same world random
 * generator, so changing the order of their calls changes the layout.
 */
#include "content/bonus/BonusScene.h"

#include <string>

#include "content/interface/LevelInterface.h"
#include "content/interface/UiParts.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/LevelScene.h"
#include "content/wiring/Wiring.h"
#include "core/SceneNames.h"
#include "flow/IdleMoneyCollector.h"
#include "flow/IdleMoneyManager.h"
#include "flow/MoneyManager.h"
#include "flow/PauseMenu.h"
#include "meta/TutorialManager.h"
#include "platform/camera/Camera.h"
#include "platform/misc/ParentConstraint.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"
#include "services/GameDesignManager.h"
#include "template/BossDoorManager.h"
#include "template/Hints.h"
#include "template/IncreaseDecreaseManager.h"
#include "template/MainPlatformManager.h"
#include "template/PlatformManager.h"
#include "template/StackDoor.h"
#include "template/StackObstacle.h"
#include "template/SwerveInput.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using hl::Color;
using hl::Vec3;

constexpr float kHalfWidth = 5;      // the track runs from x = -5 to 5
constexpr float kRunnerBound = 4.4f; // the runner's centre stays this far from the middle
constexpr float kStartClear = 14;    // no egg or obstacle this close to the start line
constexpr Vec3 kCameraOffset{0, 11, -13};
constexpr float kCameraPitch = 30;
constexpr int kDoorTypes = 11; // the door picker's types B2 to B12
constexpr float kEggRadius = 0.42f;
constexpr float kBankLength = 14; // the coin bank's stretch of track before the doors
const Color kEggColour = Color::bytes(255, 243, 176);

hl::SceneObject& buildTrack(hl::World& world, float length) {
    hl::SceneObject& track = world.createObject("Track");
    // The ground overshoots the run by 20 units at both ends. For a length of 200, far is 240 and
    // the centre lies at z = 100, so it reaches from -20 to 220.
    const float far = length + 40;
    // The flat surfaces lie at slightly different heights, grass at -0.02, road at 0, stripes at
    // 0.01 and the bank's floor at 0.015, so that they do not flicker through one another.
    parts::solid(world, track, "Grass", shapes::plane(300, far + 200), Color::bytes(118, 178, 84),
                 {0, -0.02f, far / 2 - 20});
    parts::solid(world, track, "Road", shapes::plane(2 * kHalfWidth, far), Color::bytes(214, 190, 150),
                 {0, 0, far / 2 - 20});
    // A rail is 0.4 wide and centred 0.2 outside the road, so its inner face stands exactly on the
    // road's edge.
    for (float side : {-1.f, 1.f})
        parts::solid(world, track, side < 0 ? "RailLeft" : "RailRight", shapes::box({0.4f, 0.5f, far}),
                     Color::bytes(120, 84, 60), {side * (kHalfWidth + 0.2f), 0.25f, far / 2 - 20});
    // Stripes every 10 units show the speed.
    for (float z = 10; z < length; z += 10)
        parts::solid(world, track, "Stripe", shapes::plane(2 * kHalfWidth - 1, 0.4f),
                     Color::bytes(236, 220, 190), {0, 0.01f, z});
    return track;
}

hl::SceneObject& buildRunner(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    hl::SceneObject& root = world.createObject("PlayerRoot");
    auto& controller = root.addComponent<hl::CharacterController>();
    controller.radius = 0.5f;
    controller.height = 1.6f;
    // Half the height, which puts the capsule's foot at y = 0.
    controller.center = {0, 0.8f, 0};
    auto& swerve = root.addComponent<SwerveInput>();
    swerve.speedInZAxis = bonus.runSpeed;
    swerve.speedInXAxis = bonus.swerveSpeed;
    swerve.isClampX = true;
    // With the controller's radius of 0.5, the runner's side reaches 4.9 at most and stays within
    // the road's edge at 5.
    swerve.clampingBoundaryInX = kRunnerBound;
    swerve.isRotate = false;

    // The root carries the movement, while this child carries the tag and the trigger that touch
    // things. Both the player and the coin carrier hang under the root and so move with it.
    hl::SceneObject& player = world.createObject("Player", &root);
    player.tag = tags::Player;
    auto& reach = player.addComponent<hl::SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 0.7f;
    reach.center = {0, 0.6f, 0};
    player.addComponent<MainPlatformManager>();
    player.addComponent<PlatformManager>();
    // A young dino: body, head, eyes, tail.
    const Color green = Color::bytes(92, 170, 76);
    parts::solid(world, player, "Body", shapes::ellipsoid({0.5f, 0.55f, 0.65f}), green, {0, 0.7f, 0});
    parts::solid(world, player, "Head", shapes::ellipsoid({0.36f, 0.34f, 0.4f}), green, {0, 1.35f, 0.35f});
    for (float side : {-1.f, 1.f})
        parts::solid(world, player, "Eye", shapes::ellipsoid({0.08f, 0.08f, 0.08f}), Color::bytes(30, 30, 30),
                     {side * 0.17f, 1.45f, 0.68f});
    parts::solid(world, player, "Tail", shapes::cone(0.8f, 0.22f), green, {0, 0.55f, -0.75f})
        .setEulerAngles({-100, 0, 0});
    // It carries the coins it runs over on its back.
    hl::SceneObject& carrier = world.createObject("Carrier", &root);
    // The carrier has its own trigger, a little wider than the player's (0.8 against 0.7), so its
    // contacts are separate from the player's.
    auto& pocket = carrier.addComponent<hl::SphereCollider>();
    pocket.isTrigger = true;
    pocket.radius = 0.8f;
    pocket.center = {0, 0.6f, 0};
    carrier.addComponent<IdleMoneyManager>();
    // The stack's steps are made for a world ten times ours: the stack point scales them down.
    hl::SceneObject& back = world.createObject(children::MoneyStackPoint, &carrier);
    back.setLocalPosition({0, 0.2f, -0.45f});
    back.setLocalScale({0.1f, 0.1f, 0.1f});
    out.runner = &root;
    out.player = &player;
    return root;
}

hl::SceneObject& buildEgg(hl::World& world, const std::string& name, Vec3 at) {
    hl::SceneObject& egg = world.createObject(name);
    egg.tag = tags::Platform;
    egg.setPosition(at);
    auto& box = egg.addComponent<hl::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.9f, 1.0f, 0.9f};
    box.center = {0, 0.5f, 0};
    // Starts disabled, unlike the player's own PlatformManager. The constraint below also starts
    // disabled and has no source yet, so an egg on the track stays where it was put.
    egg.addComponent<PlatformManager>().setEnabled(false);
    // The stack's chain places height and depth; the sway owns x.
    auto& constraint = egg.addComponent<hl::ParentConstraint>();
    constraint.translationAxis = hl::kAxisY | hl::kAxisZ;
    constraint.rotationAxis = hl::kAxisNone;
    constraint.setEnabled(false);
    // The shell's half height is 0.42 * 1.3 = 0.546, and it is raised by the same amount, so it
    // rests on the ground.
    parts::solid(world, egg, "Shell", shapes::ellipsoid({kEggRadius, kEggRadius * 1.3f, kEggRadius}),
                 kEggColour, {0, kEggRadius * 1.3f, 0});
    parts::solid(world, egg, "Band", shapes::cylinder(0.1f, kEggRadius * 1.02f), Color::bytes(120, 200, 110),
                 {0, kEggRadius * 1.3f, 0});
    return egg;
}

/// Eggs in short rows along the track, lane by lane, so a runner steers from row to row.
void buildEggs(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    constexpr float kLanes[] = {-3, 0, 3};
    // What remains after a clearance at each end and the bank's stretch: a length of 200 leaves
    // 200 - 28 - 14 = 158 units.
    const float usable = bonus.length - 2 * kStartClear - kBankLength;
    // Rounds up to rows of four: 10 eggs need 3 rows, the last holding 2. The minimum of 1 keeps
    // the divisor below from being zero; with no eggs the loop does not run at all.
    const int rows = std::max(1, (bonus.eggs + 3) / 4);
    int made = 0;
    for (int row = 0; row < rows && made < bonus.eggs; ++row) {
        // The usable stretch is cut into equal slices and a row starts in the middle of its slice.
        // With 158 units and 3 rows, the first starts at 14 + 158 / 6, about z = 40.3.
        const float z = kStartClear + usable * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        // Relies on range() leaving out its upper bound, so the index is 0, 1 or 2. One draw
        // serves the whole row, which keeps its eggs in a single lane.
        const float lane = kLanes[world.random().range(0, 3)];
        for (int i = 0; i < 4 && made < bonus.eggs; ++i, ++made)
            out.eggs.push_back(&buildEgg(world, "Egg" + std::to_string(made + 1),
                                         {lane, 0, z + 1.6f * static_cast<float>(i)}));
    }
}

/// Coins in short lines between the egg rows, in the lanes the eggs leave free.
void buildCoins(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    constexpr float kLanes[] = {-3, 0, 3};
    const float usable = bonus.length - 2 * kStartClear - kBankLength;
    // Rounds up to lines of three, so 7 coins make 3 lines and the last has a single coin.
    const int lines = std::max(1, (bonus.coins + 2) / 3);
    int made = 0;
    for (int line = 0; line < lines && made < bonus.coins; ++line) {
        // A line starts a fifth of the way into its slice, where an egg row starts at half and an
        // obstacle stands at three quarters. With equal numbers of each, they therefore come in
        // the order coins, eggs, obstacle.
        const float z = kStartClear + usable * (static_cast<float>(line) + 0.2f) / static_cast<float>(lines);
        const float lane = kLanes[world.random().range(0, 3)];
        for (int i = 0; i < 3 && made < bonus.coins; ++i, ++made) {
            hl::SceneObject& coin = world.createObject("Coin" + std::to_string(made + 1));
            coin.tag = tags::Money;
            coin.setPosition({lane, 0.5f, z + 1.2f * static_cast<float>(i)});
            auto& box = coin.addComponent<hl::BoxCollider>();
            // A trigger, not a solid box, so the runner passes through the coin instead of being
            // stopped.
            box.isTrigger = true;
            box.size = {0.8f, 0.8f, 0.8f};
            parts::solid(world, coin, "Face", shapes::cylinder(0.1f, 0.35f), ui::kGold)
                .setEulerAngles({0, 0, 90});
            out.coins.push_back(&coin);
        }
    }
}

/// The coin bank across the track before the doors: the runner hands it its coins while it
/// runs through, one every 0.1 s; its bar and label show how full it is.
void buildBank(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    hl::SceneObject& bank = world.createObject("CoinBank");
    bank.tag = tags::MoneyCollector;
    // The centre lies 11 units before the doors. For a length of 200 the bank covers z = 182 to
    // 196, which leaves 4 units free before the doors at 200.
    bank.setPosition({0, 0, bonus.length - kBankLength / 2 - 4});
    auto& zone = bank.addComponent<hl::BoxCollider>();
    zone.isTrigger = true;
    // The zone spans the full road, so the runner cannot steer round it. Its length sets the time
    // for handing over: at a speed of 10, 14 units take 1.4 s, enough for about 14 coins.
    zone.size = {2 * kHalfWidth, 2, kBankLength};
    zone.center = {0, 1, 0};
    // The same number is printed in the label below, so the two must stay in agreement.
    bank.addComponent<IdleMoneyCollector>().needMoneyCount = bonus.bankNeeds;
    parts::solid(world, bank, "Floor", shapes::plane(2 * kHalfWidth, kBankLength), Color::bytes(250, 214, 90),
                 {0, 0.015f, 0});
    for (float side : {-1.f, 1.f})
        parts::solid(world, bank, "Pillar", shapes::box({0.5f, 3.2f, 0.5f}), Color::bytes(200, 160, 40),
                     {side * (kHalfWidth + 0.4f), 1.6f, -kBankLength / 2});

    // "Canvas" with the fill "Image" and the label "TextMP", over the right lane at the exit,
    // where the view still shows it while the runner hands its coins over.
    hl::SceneObject& board = world.createObject(children::Canvas, &bank);
    board.setLocalPosition({kHalfWidth - 1.8f, 2.2f, kBankLength / 2 - 1});
    // Scales interface units to world units: the 460 by 200 panel becomes about 3.2 by 1.4.
    // Centred at x = 3.2, its right edge stays just inside the road.
    board.setLocalScale({0.007f, 0.007f, 0.007f});
    board.addComponent<hl::RectTransform>().sizeDelta = {460, 200};
    board.addComponent<hl::Canvas>().renderMode = hl::RenderMode::WorldSpace;
    board.addComponent<hl::WorldLabel>();
    // Taking the panel and its bar out of pointer raycasts keeps them from catching a steering
    // drag.
    ui::image(board, ui::kPanel, hl::SpriteShape::RoundedRect).raycastTarget = false;
    hl::SceneObject& fill = ui::element(world, board, children::Image, {0.5f, 0.5f}, {0, -45}, {400, 50});
    auto& bar = ui::image(fill, ui::kGold);
    bar.fillMethod = hl::FillMethod::Horizontal;
    // The bar starts empty, to match the label's "0$".
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    ui::text(ui::element(world, board, children::TextMP, {0.5f, 0.5f}, {0, 40}, {440, 100}),
             "0$ / " + std::to_string(bonus.bankNeeds) + "$", 72);
    out.bank = &bank;
}

/// Obstacles between the rows: bars that knock the stack off from where they hit it, and
/// smaller blades that take one egg; each covers one side of the track.
void buildObstacles(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    const float usable = bonus.length - 2 * kStartClear - kBankLength;
    for (int i = 0; i < bonus.obstacles; ++i) {
        // Even numbers become bars and odd ones blades, so 5 obstacles give 3 bars and 2 blades.
        // With none, the loop body and its division are never reached.
        const bool bar = i % 2 == 0;
        const float z =
            kStartClear + usable * (static_cast<float>(i) + 0.75f) / static_cast<float>(bonus.obstacles);
        // The draw is 0 or 1, an even choice between the left and the right side.
        const float side = world.random().range(0, 2) == 0 ? -1.f : 1.f;
        // A bar leaves the middle lane free, a blade stands in one of the side lanes.
        const float width = bar ? kHalfWidth - 1 : 2.f;
        hl::SceneObject& obstacle = world.createObject(bar ? "Bar" : "Blade");
        // Places the outer edge on the road's edge. On the right, a bar 4 wide is centred at x = 3
        // and covers 1 to 5, while a blade 2 wide is centred at 4 and covers 3 to 5.
        obstacle.setPosition({side * (kHalfWidth - width / 2), 0, z});
        auto& box = obstacle.addComponent<hl::BoxCollider>();
        box.isTrigger = true;
        box.size = {width, 1.2f, 0.5f};
        box.center = {0, 0.6f, 0};
        obstacle.addComponent<StackObstacle>().kind =
            bar ? StackObstacle::Kind::KnockOff : StackObstacle::Kind::Cut;
        if (bar) {
            parts::solid(world, obstacle, "Beam", shapes::box({width, 0.35f, 0.35f}),
                         Color::bytes(220, 70, 60), {0, 0.8f, 0});
            // The post holds up the end nearest the middle, hence the reversed side: for a bar on
            // the right it stands at x = 3 - 1.85 = 1.15.
            parts::solid(world, obstacle, "Post", shapes::box({0.3f, 0.8f, 0.3f}), Color::bytes(90, 90, 100),
                         {-side * (width / 2 - 0.15f), 0.4f, 0});
        } else {
            parts::solid(world, obstacle, "Saw", shapes::cylinder(0.12f, 0.9f), Color::bytes(170, 176, 186),
                         {0, 0.9f, 0})
                .setEulerAngles({0, 0, 90});
        }
        out.obstacles.push_back(&obstacle);
    }
}

/// The doors across the end of the track, each with a sign per picker type; the picker shows
/// the one of its type.
void buildDoors(hl::World& world, const BonusRun& bonus, BonusSceneObjects& out) {
    const auto count = static_cast<float>(bonus.doors.size());
    // The doors share the road's width without gaps: four are 2.5 wide each, centred at -3.75,
    // -1.25, 1.25 and 3.75. With no doors the quotient is never used.
    const float width = 2 * kHalfWidth / count;
    const Color colours[] = {Color::bytes(80, 150, 235), Color::bytes(240, 160, 40),
                             Color::bytes(170, 100, 220), Color::bytes(60, 190, 150)};
    for (size_t i = 0; i < bonus.doors.size(); ++i) {
        hl::SceneObject& door = world.createObject("Door" + std::to_string(i + 1));
        door.setPosition({-kHalfWidth + width * (static_cast<float>(i) + 0.5f), 0, bonus.length});
        auto& box = door.addComponent<hl::BoxCollider>();
        box.isTrigger = true;
        box.size = {width, 3, 0.6f};
        box.center = {0, 1.5f, 0};
        // The remainder must match the number of colours above; a fifth door starts again with the
        // first colour.
        const Color colour = colours[i % 4];
        parts::solid(world, door, "Glass", shapes::box({width - 0.3f, 2.6f, 0.08f}), colour.withAlpha(0.45f),
                     {0, 1.3f, 0});
        for (float side : {-1.f, 1.f})
            parts::solid(world, door, "Post", shapes::box({0.2f, 3, 0.3f}), parts::shade(colour, 0.6f),
                         {side * (width / 2 - 0.1f), 1.5f, 0});
        auto& picker = door.addComponent<BossDoorManager>();
        // Each door gets a sign for every type, added in type order, so a sign's position in
        // models equals its type number. Type 0 reads "x2" and type 10 reads "x12".
        for (int t = 0; t < kDoorTypes; ++t) {
            const auto type = static_cast<BossDoorManager::TransformType>(t);
            hl::SceneObject& sign =
                world.createObject("Sign " + std::string(BossDoorManager::typeName(type)), &door);
            sign.setLocalPosition({0, 3.6f, 0});
            hl::WorldLabel::build(sign, "x" + std::to_string(t + 2), 110, 0.012f, 260, 150);
            picker.models.push_back(sign.handle());
        }
        // Turns a multiplier into a type number: 5 becomes type 3, whose sign reads "x5". The
        // level data must keep to 2 to 12, since other values have no sign.
        picker.type = static_cast<BossDoorManager::TransformType>(bonus.doors[i] - 2);
        // Called after both the signs and the type are set, because it chooses among the signs by
        // that type.
        picker.OnValidate();
        door.addComponent<StackDoor>();
        out.doors.push_back(&door);
    }
}

void buildCamera(hl::World& world, hl::SceneObject& runner, BonusSceneObjects& out) {
    hl::SceneObject& camera = world.createObject("Main Camera");
    camera.tag = tags::MainCamera;
    auto& lens = camera.addComponent<hl::Camera>();
    lens.fieldOfView = 60;
    lens.backgroundColor = Color::bytes(150, 206, 240);
    // Height and x are fixed here for the whole run, as the constraint below drives z alone.
    camera.setPosition(kCameraOffset);
    camera.setEulerAngles({kCameraPitch, 0, 0});
    // It runs along with the runner but does not sway with it.
    auto& follow = camera.addComponent<hl::ParentConstraint>();
    follow.translationAxis = hl::kAxisZ;
    follow.rotationAxis = hl::kAxisNone;
    const int source = follow.addSource({runner.handle(), 1});
    // Keeps the camera 13 units behind the runner. Without this offset it would be drawn level
    // with the runner along the track.
    follow.setTranslationOffset(source, {0, 0, kCameraOffset.z});
    // Switched on last, when the source and its offset are already in place.
    follow.constraintActive = true;
    out.camera = &camera;
}

/// The start screen says what the run is; the results screen counts the take in.
void adaptInterface(hl::World& world, const LevelInterface& ui) {
    // Accepts null, so a control that the interface lacks is passed over. The success panel used
    // further down has no such check and must exist.
    auto hide = [](hl::SceneObject* object) {
        if (object) object->setActive(false);
    };
    // The board's controls and the fight's boost have no part in the run.
    hide(ui.buyDino);
    hide(ui.upgradeSlots);
    if (hl::SceneObject* startScreen = ui.startButton ? ui.startButton->parent() : nullptr)
        hide(startScreen->findChild("BoostOffer"));
    // Found by name in the world, so this works only after buildLevelInterface() has made the
    // start screen. A missing title or hint is skipped.
    if (hl::SceneObject* intro = world.find(names::StartController)) {
        if (auto* title =
                intro->findChild("Title") ? intro->findChild("Title")->getComponent<hl::Text>() : nullptr)
            title->text = "BONUS RUN";
        if (auto* hint =
                intro->findChild("Hint") ? intro->findChild("Hint")->getComponent<hl::Text>() : nullptr) {
            hint->text = "Stack the eggs, dodge the bars,\nthen run through a door";
            hint->color = Color::bytes(74, 48, 30); // white is lost on the light track
        }
    }
    if (hl::SceneObject* title = ui.successPanel->findChild("Title"))
        if (auto* text = title->getComponent<hl::Text>()) text->text = "BONUS!";
    hl::SceneObject& counter = world.createObject("ResultCount", ui.successPanel);
    auto& count = counter.addComponent<IncreaseDecreaseManager>();
    count.BaseLimit = 10;
    count.Multiplier = 10;
    count.TotalTime = 1.5f;
}

/// The swerve hint, opened by the mover when the run starts.
void buildHint(hl::World& world) {
    hl::SceneObject& hints = world.createObject(names::TutorialManager);
    hints.setLayer(world.layers().nameToLayer(layers::UI));
    // The higher sorting order draws the hint over canvases with a lower one.
    hints.addComponent<hl::Canvas>().sortingOrder = 10;
    hints.addComponent<TutorialManager>();
    hl::SceneObject& swerve = ui::element(world, hints, hints::Swerve, {0.5f, 0.5f}, {0, 200}, {820, 160});
    ui::image(swerve, ui::kPanel, hl::SpriteShape::RoundedRect).raycastTarget = false;
    ui::text(ui::filling(world, swerve, "Text"), "<  DRAG TO STEER  >", 64);
    // Hidden last, once its panel and text are in place.
    swerve.setActive(false);
}

} // namespace

BonusSceneObjects buildBonusScene(hl::World& world, const LevelData& data) {
    // Comes first because buildHint() later looks up the interface layer by name.
    registerGameLayers(world);
    const BonusRun& bonus = data.bonus;
    BonusSceneObjects out;
    buildTrack(world, bonus.length);
    hl::SceneObject& runner = buildRunner(world, bonus, out);
    buildEggs(world, bonus, out);
    buildObstacles(world, bonus, out);
    buildCoins(world, bonus, out);
    buildBank(world, bonus, out);
    buildDoors(world, bonus, out);
    buildCamera(world, runner, out);

    LevelSceneObjects scene;
    // The interface and flow code take a LevelSceneObjects, so the camera made for the run is
    // handed over in that form before the wiring.
    scene.camera = out.camera;
    scene.ui = buildLevelInterface(world, data);
    adaptInterface(world, scene.ui);
    scene.pauseUi = buildPauseInterface(world);
    buildHint(world);
    hl::SceneObject& design = world.createObject(names::GameDesignManager);
    // The design settings are attached before wireLevelFlow(), so they are already in the world
    // when the flow is wired.
    applyDesignSettings(data, design.addComponent<GameDesignManager>());
    wireLevelFlow(world, scene, data);
    // These changes adapt shared level parts to the run once they are built and wired: a restart
    // does not count as a loss, and the money object's value comes from the bonus data.
    if (auto* menu = world.findObjectOfType<PauseMenu>()) menu->restartCountsAsLoss = false;
    if (auto* money = scene.ui.moneyUI->getComponent<MoneyManager>())
        money->moneyObjectValue = bonus.eggValue;
    // The result holds plain pointers to objects that belong to the world, so it must not be used
    // after that world is gone.
    return out;
}

} // namespace hatchline
