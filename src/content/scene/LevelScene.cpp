/*
 * Assembles the loader scene and the fight-level scenes object by object, and decides the order in
 * which they are listed. gameBuildList turns each entry of buildOrder into a factory that fills a
 * given world. buildLevelScene makes the camera, board, field, battle and interface first, gathers
 * pointers to them in LevelSceneObjects, and then hands that struct to the wiring functions. The
 * field's path has to exist before the battle and the final camera points, since both are placed
 * by distance along it.
 */
#include "content/scene/LevelScene.h"

#include "content/models/MeshWarmup.h"

#include "content/bonus/BonusScene.h"

#include <string>

#include "content/interface/Cards.h"
#include "content/interface/TutorialInterface.h"
#include "content/interface/UiParts.h"
#include "content/models/Effects.h"
#include "content/models/SpeedControl.h"
#include "content/scene/BoardLayout.h"
#include "content/scene/LayerCollisions.h"
#include "content/scene/Templates.h"
#include "content/wiring/BattleWiring.h"
#include "content/wiring/Wiring.h"
#include "core/SceneNames.h"
#include "platform/camera/Camera.h"
#include "platform/misc/VirtualCamera.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/ui/Canvas.h"

namespace hatchline {
namespace {

using namespace board_layout;
using hl::Vec3;

hl::SceneObject& buildCamera(hl::World& world) {
    hl::SceneObject& camera = world.createObject("Main Camera");
    camera.tag = tags::MainCamera;
    auto& lens = camera.addComponent<hl::Camera>();
    lens.fieldOfView = kCameraFieldOfView;
    lens.fitWidthFieldOfView = kCameraFitWidth;
    lens.backgroundColor = hl::Color::bytes(150, 206, 240);
    camera.addComponent<hl::CameraBrain>();
    camera.setPosition(kCameraPosition);
    camera.setRotation(cameraRotation());
    return camera;
}

/// One camera point per stage along the path; the first is live at the start. The hero's
/// follow camera (shown during a stage change) outranks them.
void buildCameraPoints(hl::World& world, int stages, LevelSceneObjects& out) {
    hl::SceneObject& points = world.createObject("CameraPoints");
    for (int i = 0; i < stages; ++i) {
        hl::SceneObject& point = world.createObject("CamPoint" + std::to_string(i + 1), &points);
        // Provisional, as if the path were straight: the third stage gets z = -21 + 120 = 99.
        // buildLevelScene later moves each point to its stage's launch point plus (0, 17, -27) but
        // keeps the rotation set here.
        point.setPosition(kCameraPosition + Vec3{0, 0, kStageLength * static_cast<float>(i)});
        point.setRotation(cameraRotation());
        point.addComponent<hl::VirtualCamera>();
        point.setActive(i == 0);
        out.camPoints.push_back(&point);
    }
    hl::SceneObject& follow = world.createObject("ChCam", &points);
    follow.setPosition(kCameraPosition);
    follow.setRotation(cameraRotation());
    follow.addComponent<hl::VirtualCamera>().priority = 20;
    // Starts inactive, since its higher priority would otherwise take the view from CamPoint1 at
    // once.
    follow.setActive(false);
    out.chCam = &follow;
}

hl::SceneObject& named(hl::World& world, const char* name, hl::SceneObject* parent = nullptr) {
    return world.createObject(name, parent);
}

/// What the first second shows while the first level loads: the game's name over a meadow,
/// with its egg.
void buildTitleCard(hl::World& world) {
    hl::SceneObject& canvas = world.createObject("TitleCanvas");
    canvas.addComponent<hl::Canvas>();
    const hl::Vec2 centre{0.5f, 0.5f};
    hl::SceneObject& meadow = ui::element(world, canvas, "Meadow", {0.5f, 0}, {0, 420}, {4000, 840});
    ui::image(meadow, hl::Color::bytes(118, 178, 84)).raycastTarget = false;
    ui::image(ui::element(world, canvas, "Egg", centre, {0, -60}, {260, 330}),
              hl::Color::bytes(255, 243, 176), hl::SpriteShape::Circle)
        .raycastTarget = false;
    ui::image(ui::element(world, canvas, "Band", centre, {0, -90}, {250, 46}),
              hl::Color::bytes(224, 196, 110), hl::SpriteShape::RoundedRect)
        .raycastTarget = false;
    ui::text(ui::element(world, canvas, "Title", centre, {0, 330}, {1040, 180}), "HATCHLINE", 150, ui::kGold);
    ui::text(ui::element(world, canvas, "Tagline", centre, {0, 200}, {1000, 80}),
             "Merge eggs. Hatch dinos. Win.", 50);
}

} // namespace

LevelSceneObjects buildLevelScene(hl::World& world, const LevelData& data, int levelIndex) {
    // Names come before collisions: setLayerCollisions looks its layers up by name and returns
    // without doing anything if the piece layer is unknown.
    registerGameLayers(world);
    setLayerCollisions(world);
    LevelSceneObjects out;
    out.levelIndex = levelIndex;
    // An index outside the levels throws here; a negative one does too, because the cast makes it
    // huge.
    const LevelScene& level = data.levels.at(static_cast<size_t>(levelIndex));
    // The first call in a world builds the templates and later ones reuse them. The reference can
    // be held through this function because the cache belongs to the world.
    const ContentTemplates& templates = contentTemplates(world, data);
    effectTemplates(world);

    out.camera = &buildCamera(world);
    buildCameraPoints(world, level.howManyStages, out);
    out.board = buildBoard(world, data, cameraRotation());
    // The board rides on the camera, so it follows the view from stage to stage.
    hl::SceneObject& rig = world.createObject("BoardRig");
    rig.setParent(out.camera, true);
    hl::SceneObject& speed = named(world, children::SpeedVFX, &rig);
    speed.setActive(false);
    out.board.board->setParent(&rig, true);
    out.boardRig = &rig;

    out.field = buildField(world, level.howManyStages);
    out.ui = buildLevelInterface(world, data);
    // A level without a hint leaves the interface's start hint as buildLevelInterface made it.
    if (!level.hint.empty()) setStartHint(*out.ui.canvas, level.hint);
    out.cardOpen = &buildCards(world, *out.ui.canvas, data, templates.dinoPortraits);
    const auto& path = *out.field.battlePath->getComponent<hl::BezierPathComponent>();
    // The path need not begin at the launch point, so stages are measured from the distance on it
    // nearest to that point. The battle and the camera points below share this value and so agree
    // on where each stage starts.
    const float launchDistance = path.closestDistanceAlongPath(kLaunchPoint);
    out.battle = buildBattleField(world, path, launchDistance, level);
    out.battleUi = buildBattleInterface(world, *out.ui.canvas, level.howManyStages);
    // Each stage is watched from behind its own launch point, as the first is.
    for (size_t i = 0; i < out.camPoints.size(); ++i)
        out.camPoints[i]->setPosition(stageLaunchPoint(path, launchDistance, static_cast<int>(i)) +
                                      (kCameraPosition - kLaunchPoint));

    // This and the other named objects are created bare; their pointers in `out` are how the
    // wiring finds them.
    out.gameDesignManager = &named(world, names::GameDesignManager);
    out.grabber = &named(world, names::Grabber);
    out.tutorialManager = &buildTutorialInterface(world);
    buildSpeedControl(world, rig);
    out.stages = &named(world, names::Stages);
    out.adImage = &named(world, "AdImage");
    named(world, names::CardStart).setPosition(kLaunchPoint);
    // Comes to (0, 2, 18): raised by 2 and 12 units further along +z than the launch point.
    named(world, names::SuccVFX).setPosition(kLaunchPoint + Vec3{0, 2, 12});
    out.pauseUi = buildPauseInterface(world);
    out.meteor = buildMeteor(world, out.camera, *out.ui.canvas, data);

    // wireBattle looks for a Grabber on out.grabber and a StageControl on out.stages and skips
    // their setup when they are absent, so they must be attached by the time this call returns.
    wireLevelScene(world, out, data);
    wireBattle(world, out, data);
    raisePanels(*out.ui.canvas);
    pressLooks(world);
    return out;
}

LoaderSceneObjects buildLoaderScene(hl::World& world) {
    registerGameLayers(world);
    LoaderSceneObjects out;
    hl::SceneObject& camera = world.createObject("Main Camera");
    camera.tag = tags::MainCamera;
    camera.addComponent<hl::Camera>().backgroundColor = hl::Color::bytes(150, 206, 240);
    out.levelManager = &named(world, "LevelManager");
    out.adNetworkManager = &named(world, "AdNetworkManager");
    out.logManager = &named(world, "LogManager");
    out.attributionManager = &named(world, "AttributionManager");
    out.hapticManager = &named(world, "HapticManager");
    buildTitleCard(world);
    wireLoaderScene(world, out);
    return out;
}

// order.size() is the build index the next entry will get, which is what the bonus test checks.
// With `every` at 5, levels 0 to 3 take indices 1 to 4, the bonus run takes 5 and level 4 takes 6.
// The test runs just before a level is added, so exactly four levels give no bonus run.
std::vector<BuildEntry> buildOrder(const LevelData& data) {
    std::vector<BuildEntry> order{BuildEntry{}};
    const int every = data.bonus.every;
    for (size_t i = 0; i < data.levels.size(); ++i) {
        // The first condition also guards the remainder against a zero divisor; a value of 1 would
        // put a bonus run before every level.
        if (every > 1 && static_cast<int>(order.size()) % every == 0)
            order.push_back({BuildEntry::Kind::Bonus, -1});
        order.push_back({BuildEntry::Kind::Level, static_cast<int>(i)});
    }
    return order;
}

int buildIndexOfLevel(const LevelData& data, int levelIndex) {
    const std::vector<BuildEntry> order = buildOrder(data);
    // Searches the real order instead of adding one, because each bonus run shifts the levels
    // after it. The kind is compared too, since loader and bonus entries carry levelIndex -1, the
    // same value this function returns for a level that is not found.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].kind == BuildEntry::Kind::Level && order[i].levelIndex == levelIndex)
            return static_cast<int>(i);
    return -1;
}

// The factories run after this function has returned, so each captures its own shared_ptr to keep
// the level data alive.
std::vector<hl::SceneFactory> gameBuildList(std::shared_ptr<const LevelData> data) {
    std::vector<hl::SceneFactory> list;
    for (const BuildEntry& entry : buildOrder(*data)) {
        switch (entry.kind) {
        case BuildEntry::Kind::Loader:
            list.push_back([data](hl::World& world) {
                buildLoaderScene(world);
                addMeshWarmup(world, *data);
            });
            break;
        case BuildEntry::Kind::Level:
            // The index is copied into the lambda: `entry` refers into a temporary list that is
            // gone once the loop ends.
            list.push_back(
                [data, i = entry.levelIndex](hl::World& world) { buildLevelScene(world, *data, i); });
            break;
        case BuildEntry::Kind::Bonus:
            list.push_back([data](hl::World& world) { buildBonusScene(world, *data); });
            break;
        }
    }
    return list;
}

} // namespace hatchline
