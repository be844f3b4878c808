// The level flow, money, upgrade lines and the long-lived services on the content's objects.
#include "content/wiring/Wiring.h"

#include "flow/CurrentGameState.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/MoneyManager.h"
#include "flow/PauseMenu.h"
#include "flow/UIManager.h"
#include "flow/UpgradeSystemManager.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"
#include "services/AttributionManager.h"
#include "services/HapticManager.h"
#include "services/LogManager.h"
#include "services/SettingsPanel.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

// Ad-unit identifiers of the simulated network; a store build puts the real ones here.
constexpr const char* kRewardedUnit = "hatchline-rewarded";
constexpr const char* kInterstitialUnit = "hatchline-interstitial";
constexpr const char* kBannerUnit = "hatchline-banner";

// Copies the prices into the manager's separately numbered fields through a table of pointers: row
// i stands for line i + 1, column 0 for its starting price and column 1 for the increase per
// level. The table has four rows, so data.lines may hold at most four entries; with fewer, the
// remaining fields keep their defaults.
void wireUpgradeLines(UpgradeSystemManager& lines, const UpgradeLines& data) {
    // The button count is a value of its own and is not derived from the number of lines.
    lines.upgradeButtonCount = data.upgradeButtonCount;
    int* fields[4][2] = {{&lines.upgrade1BeginMoney, &lines.upgrade1IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade2BeginMoney, &lines.upgrade2IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade3BeginMoney, &lines.upgrade3IncreasingMoneyAmountPerLevel},
                         {&lines.upgrade4BeginMoney, &lines.upgrade4IncreasingMoneyAmountPerLevel}};
    // For i = 2 the row is the third, so lines[2].beginMoney lands in upgrade3BeginMoney.
    for (size_t i = 0; i < data.lines.size(); ++i) {
        *fields[i][0] = data.lines[i].beginMoney;
        *fields[i][1] = data.lines[i].increasingMoneyAmountPerLevel;
    }
}

// The panel pointer speaks for the whole set. Once it is present, the other objects and their
// buttons are used unchecked, so a layout has to supply all of them or leave the panel null.
void wirePause(hl::World& world, const PauseInterface& ui) {
    if (!ui.panel) return; // a scene without the pause screens
    // The settings component comes first because the menu made below keeps a handle to it.
    auto& settings = ui.settingsPanel->addComponent<SettingsPanel>();
    // Rows are appended in the order of ui.toggles, each pairing a setting with the button that
    // stands for it.
    for (const PauseInterface::Toggle& toggle : ui.toggles)
        settings.rows.push_back(
            {toggle.setting, hl::Handle<hl::Button>(toggle.button->getComponent<hl::Button>())});
    settings.closeButton = hl::Handle<hl::Button>(ui.close->getComponent<hl::Button>());
    // The menu sits on a new object of its own, not on the panel, and reaches the screens through
    // handles alone.
    auto& menu = world.createObject("PauseMenu").addComponent<PauseMenu>();
    menu.pauseButton = ui.pauseButton->handle();
    menu.gearButton = ui.gearButton->handle();
    menu.panel = ui.panel->handle();
    menu.resumeButton = ui.resume->handle();
    menu.settingsButton = ui.settingsButton->handle();
    menu.restartButton = ui.restart->handle();
    menu.settings = hl::Handle<SettingsPanel>(&settings);
}

} // namespace

// Only the pause screens are optional here. The money objects, the upgrade buttons, the canvas and
// the camera are dereferenced unchecked, so the layout must have made them before this runs.
void wireLevelFlow(hl::World& world, const LevelSceneObjects& scene, const LevelData& data) {
    const LevelInterface& ui = scene.ui;
    auto& money = ui.moneyUI->addComponent<MoneyManager>();
    money.firstLevelMoney = data.firstLevelMoney;
    money.moneyObject = ui.moneyPickup->handle();
    money.moneyTargetInUI = ui.moneyTarget->handle();
    money.moneyText = hl::Handle<hl::Text>(ui.moneyText->getComponent<hl::Text>());
    money.cam = hl::Handle<hl::Camera>(scene.camera->getComponent<hl::Camera>());

    wireUpgradeLines(ui.upgradeButtons->addComponent<UpgradeSystemManager>(), data.upgrades);
    ui.canvas->addComponent<UIManager>();
    wirePause(world, scene.pauseUi);
    // The layout has no object for these two, so each gets a new one that exists just to carry its
    // component.
    world.createObject("GameState").addComponent<CurrentGameState>();
    world.createObject("GameManager").addComponent<GameManager>();
}

// Most services go on objects the loader layout made; the sound manager alone gets an object
// created here.
void wireLoaderScene(hl::World& world, const LoaderSceneObjects& scene) {
    scene.levelManager->addComponent<LevelManager>();
    scene.hapticManager->addComponent<HapticManager>();
    world.createObject("SoundManager").addComponent<SoundManager>();
    auto& ads = scene.adNetworkManager->addComponent<AdNetworkManager>();
    // The chained assignment gives both platforms the same unit, so it makes no difference which
    // platform's key is read. The keys are written once addComponent has returned, so nothing that
    // runs inside that call can see them yet.
    ads.Rewarded_PlacementKey_Android = ads.Rewarded_PlacementKey_IOS = kRewardedUnit;
    ads.Interstitial_PlacementKey_Android = ads.Interstitial_PlacementKey_IOS = kInterstitialUnit;
    ads.Banner_PlacementKey_Android = ads.Banner_PlacementKey_IOS = kBannerUnit;
    scene.logManager->addComponent<LogManager>();
    scene.attributionManager->addComponent<AttributionManager>();
}

} // namespace hatchline
