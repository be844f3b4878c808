/*
 * Turns a finished level layout into a playable scene by adding the game's components and filling
 * their fields from the level data. wireLevelScene drives the work from the design settings and
 * the Grabber through the board and launch point to the meta features, flow, economy, towers and
 * meteor. The order matters: the tower and meteor steps look up the Grabber that wireGrabber
 * added. The dino functions serve the templates instead: attachDinoComponents fits out one dino,
 * and attachMergeTemplates then links the whole set through the CollisionControl the first one
 * added.
 */
#include "content/wiring/Wiring.h"

#include "battle/Attack.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "battle/StageControl.h"
#include "board/BuyDino.h"
#include "board/CharacterManager.h"
#include "board/CollisionControl.h"
#include "board/EggCrackCPI.h"
#include "board/Grabber.h"
#include "board/Platformss.h"
#include "board/StartingPoint.h"
#include "content/looks/CarryLooks.h"
#include "content/looks/LevelBadge.h"
#include "content/models/Effects.h"
#include "content/scene/BoardLayout.h"
#include "content/scene/Templates.h"
#include "content/wiring/EconomyWiring.h"
#include "content/wiring/TowerWiring.h"
#include "core/AdImage.h"
#include "core/DinoLayout.h"
#include "core/SceneNames.h"
#include "flow/PlatformPrices.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "services/GameDesignManager.h"

namespace hatchline {
namespace {

using namespace dino_layout;

// Wires every platform but offers the buy button only those active at this moment. With four
// platforms and the last one inactive, all get IDs 1 to 4 while buy._Platforms holds three.
void wireBoard(const LevelSceneObjects& scene, BuyDino& buy) {
    const std::vector<hl::SceneObject*>& platforms = scene.board.platforms;
    for (size_t i = 0; i < platforms.size(); ++i) {
        auto& platform = platforms[i]->addComponent<Platformss>();
        // IDs count from 1, and the saved upgrade keys are composed from platform IDs, so
        // reordering the platforms would attach saved upgrades to different ones.
        platform.platformID = static_cast<int>(i) + 1;
        platform.OnClick.add(&platform, &Platformss::InstEgg);
        platform.OnClick2.add(&platform, &Platformss::UpgradeSlot);
        platform.OnClick3.add(&platform, &Platformss::BuyFreeEgg);
        if (platforms[i]->activeSelf()) buy._Platforms.push_back(platforms[i]->handle());
    }
}

// The dinos are appended in template order, so a position in _Characters is also the index of the
// template.
void wireGrabber(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    auto& grab = scene.grabber->addComponent<Grabber>();
    for (const auto& dino : contentTemplates(world, data).dinos)
        grab._Characters.push_back(dino);
    const EffectTemplates& effects = effectTemplates(world);
    grab.CreateDinoVFX = effects.CreateDinoVFX;
    grab.MergeVFX = effects.MergeVFX;
    grab.successVFX = effects.successVFX;
    grab.stageSucc = effects.stageSucc;
    grab.baseVFX = effects.baseVFX;
    grab.failVFX = effects.failVFX;
    grab.SlotOpenVFX = effects.SlotOpenVFX;
    grab.moneyTx = effects.moneyTx;
    grab.fakeMesh = effects.fakeMesh;
    grab.board = scene.board.board->handle();
    const BoardMaterials& looks = scene.board.materials;
    grab.greenMat = looks.greenMat;
    grab.boardMat = looks.boardMat;
    grab.normalMat = looks.normalMat;
    grab.notEnough = looks.notEnough;
    grab._Enough = looks._Enough;
}

// levelIndex must be a valid index into data.levels, as the lookup here is unchecked. The camera
// points keep the order the scene lists them in.
void wireStages(const LevelSceneObjects& scene, const LevelData& data) {
    auto& stages = scene.stages->addComponent<StageControl>();
    stages.howManyStages = data.levels[static_cast<size_t>(scene.levelIndex)].howManyStages;
    for (hl::SceneObject* point : scene.camPoints)
        stages.camPoints.push_back(point->handle());
    stages.chCam = scene.chCam->handle();
}

} // namespace

// Any platform other than Desktop counts as a touch device.
bool readsTouches(hl::World& world) {
    return hl::Services::of(world).platform() != hl::RuntimePlatform::Desktop;
}

// `index` counts from 0 and the level shown to the player from 1, so index 0 becomes level 1 both
// in the numbers and on the badge. The children are fetched by their dino_layout positions and
// used unchecked, so the model, both triggers and the egg shell must be in place before this call.
void attachDinoComponents(hl::SceneObject& dino, const DinoStats& stats, int index) {
    auto& numbers = dino.addComponent<CharacterManager>();
    numbers._Attack = stats.attack;
    numbers._Health = stats.health;
    numbers._Index = index;
    numbers._Level = index + 1;
    auto& walker = dino.addComponent<PathFollower>();
    walker.endOfPathInstruction = hl::EndOfPath::Stop;
    walker.setEnabled(false); // walks once launched
    hl::SceneObject& model = *dino.child(kModel);
    model.addComponent<CollisionControl>();
    model.addComponent<Attack>();
    // Both lane triggers start switched off, like the walker above.
    for (int lane : {kFrontTrigger, kRearTrigger})
        dino.child(lane)->addComponent<SiraControl>().setEnabled(false);
    dino.child(kEggShell)->addComponent<EggCrackCPI>();
    dino.child(kEggShell)->addComponent<LiftWhileCarried>();
    auto& badge = dino.addComponent<LevelBadge>();
    badge.level = index + 1;
    badge.color = {stats.color.r, stats.color.g, stats.color.b, 1};
    // The size scales only the first part; the second is a fixed margin. Size 1 gives 1.9 and size
    // 2 gives 3.35.
    badge.height = 1.45f * stats.size + 0.45f; // over the health bar
}

// Each template receives the full list, itself included. The handles must be live, while a model
// without CollisionControl is passed over.
void attachMergeTemplates(const std::vector<hl::Handle<hl::SceneObject>>& dinos) {
    for (const auto& dino : dinos)
        if (auto* merge = dino->child(kModel)->getComponent<CollisionControl>()) merge->_Ch = dinos;
}

void wireLevelScene(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    auto& design = scene.gameDesignManager->addComponent<GameDesignManager>();
    applyDesignSettings(data, design);
    // Set after applyDesignSettings, so the running platform has the last word on this field.
    design.isSimulatorView = readsTouches(world);
    scene.adImage->addComponent<AdImage>();

    wireGrabber(world, scene, data);
    // The buy component has to exist before wireBoard, which fills its platform list.
    auto& buy = scene.ui.buyDino->addComponent<BuyDino>();
    buy.buyPrice = data.buyPrice;
    scene.ui.buyDino->getComponent<hl::Button>()->onClick.addListener(buy, &BuyDino::InstantiateDino);
    wireBoard(scene, buy);

    auto& launch = scene.field.startPoint->addComponent<StartingPoint>();
    launch.startPointMat = scene.field.startPointMat;
    // An enemy greys the launch point in the nearest third of a stage: close enough to read as
    // the reason, and the point is green while the fight is further up the lane.
    launch.enemyReach = board_layout::kStageLength / 3;
    // The follower goes on the RotationFixer child, which must exist under the launch point, and
    // takes the same battle path the towers are placed along.
    auto& turn = scene.field.startPoint->findChild(children::RotationFixer)->addComponent<PathFollower>();
    turn.battlePath =
        hl::Handle<hl::BezierPathComponent>(scene.field.battlePath->getComponent<hl::BezierPathComponent>());
    turn.setEnabled(false); // only asked for the path's rotation

    wireMetaFeatures(world, scene, data);
    wireStages(scene, data);

    wireLevelFlow(world, scene, data);
    wireEconomy(world, scene, data);
    wireTowers(world, scene, data);
    wireMeteor(scene, data);
}

} // namespace hatchline
