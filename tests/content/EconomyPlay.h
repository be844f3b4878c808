#pragma once
// A player in the shipped first level with the economy in view: the loader starts the ad
// network (no delays) and loads the level, the player taps the start screen, opens the
// upgrade scene with its button, and taps slot signs and platforms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BuyDino.h"
#include "board/Grabber.h"
#include "content/data/LevelData.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/PlatformPrices.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdNetworkManager.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

namespace hatchline::testing {

struct EconomySetup {
    /// Past the first level, whose start money would top up a small balance.
    int level = 2;
    float money = 0;
    /// Slot IDs (1 to 6) bought in earlier levels.
    std::vector<int> openSlots;
    /// The ad network fills its first rewarded video.
    bool video = true;
};

class EconomyPlay {
  public:
    explicit EconomyPlay(EconomySetup setup = {}, int width = 540, int height = 960)
        : data_(content_test::shipped()), game_(gameBuildList(data_), options(setup, width, height)) {
        hl::SimulatedAdNetwork& network = *hl::services().simulatedAds();
        network.config().startDelay = 0.05f;
        network.config().loadDelay = 0.05f;
        network.config().fillRate = setup.video ? 1.f : 0.f;
        hl::services().setAdSdkKey("economy-test-key");
        game_.loadScene(kLoaderSceneIndex);
        game_.stepSeconds(1.2); // the loader loads the level after 1 s
        grab().tutCount = 10;   // past the guide
    }

    hl::testing::GameDriver& game() { return game_; }
    hl::World& world() { return game_.world(); }
    const LevelData& data() const { return *data_; }
    hl::SimulatedAdNetwork& network() { return *hl::services().simulatedAds(); }
    Grabber& grab() { return *world().find(names::Grabber)->getComponent<Grabber>(); }
    BuyDino& buy() { return *world().find(names::BuyDino)->getComponent<BuyDino>(); }
    PlatformPrices& prices() { return *world().findWithTag(tags::Board)->getComponent<PlatformPrices>(); }
    UpgradeDinoSlots& upgrade() {
        return *world().find(names::UpgradeSlots)->getComponent<UpgradeDinoSlots>();
    }
    float money() { return game_.store().getFloat("Money", 0); }
    int slotKey(int slotID) { return game_.store().getInt("slotOpen" + std::to_string(slotID), -1); }

    /// Holder 1 to 8 under the board ("Slot3" carries slot ID 1).
    hl::SceneObject& holder(int index) { return *world().findWithTag(tags::Board)->child(index - 1); }
    hl::SceneObject& sign(int slotID) { return *holder(slotID + 2).findChild(children::Buy); }
    static std::string signPath(int slotID) { return "Board/Slot" + std::to_string(slotID + 2) + "/Buy"; }
    static std::string platformPath(int holderIndex) {
        return "Board/Slot" + std::to_string(holderIndex) + "/Platform";
    }

    /// Taps the start screen; the board rises 0.1 s later.
    void start() {
        game_.tapObject("FullscreenButton/StartButton");
        game_.stepSeconds(0.2);
    }
    /// Presses the upgrade-scene button; game time stands still while the scene is shown.
    void toggleUpgradeScene() {
        game_.tapObject(names::UpgradeSlots);
        game_.stepFrames(2);
    }
    /// Real seconds of frames, whatever the time scale.
    void realSeconds(double seconds) { game_.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  private:
    static hl::testing::DriverOptions options(const EconomySetup& setup, int width, int height) {
        hl::testing::DriverOptions out;
        out.width = width;
        out.height = height;
        hl::StoreSetting money;
        money.key = "Money";
        money.type = hl::StoreSetting::Type::Float;
        money.floatValue = setup.money;
        out.settings.push_back(money);
        hl::StoreSetting level;
        level.key = "Level";
        level.intValue = setup.level;
        out.settings.push_back(level);
        // Past the guide, which would otherwise lock slot 1 again and shut the upgrade button.
        hl::StoreSetting guide;
        guide.key = "tutControl";
        guide.intValue = 10;
        out.settings.push_back(guide);
        for (int slotID : setup.openSlots) {
            hl::StoreSetting open;
            open.key = "slotOpen" + std::to_string(slotID);
            open.type = hl::StoreSetting::Type::Int;
            open.intValue = 1;
            out.settings.push_back(open);
        }
        return out;
    }

    std::shared_ptr<const LevelData> data_;
    hl::testing::GameDriver game_;
};

} // namespace hatchline::testing
