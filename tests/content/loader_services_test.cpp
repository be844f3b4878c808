// The shipped loader scene starts the outside services: by the time the first level is on
// screen the banner shows, attribution has been told of the launch and analytics runs, and the
// service objects live on in the level.
#include <gtest/gtest.h>

#include "content/models/DinoTemplate.h"
#include "content/models/EnemyTemplate.h"
#include "content/models/MeshWarmup.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "platform/services/RecordingAttribution.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdNetworkManager.h"
#include "services/LogManager.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;

TEST(LoaderServices, TheFirstLevelOpensWithTheBannerAndTheServicesStarted) {
    hl::testing::GameDriver game{gameBuildList(content_test::shipped())};
    hl::services().setAdSdkKey("loader_test_key");
    hl::services().setPlatform(hl::RuntimePlatform::Android);
    game.loadScene(kLoaderSceneIndex);
    game.stepSeconds(2); // the loader opens level 1 after 1 s
    ASSERT_NE(AdNetworkManager::Instance(), nullptr);
    ASSERT_NE(LogManager::Instance(), nullptr);
    for (const char* name : {"AdNetworkManager", "LogManager", "AttributionManager", "HapticManager"})
        EXPECT_NE(game.world().find(name), nullptr) << name;

    const hl::BannerView* banner =
        hl::services().simulatedAds()->banner(AdNetworkManager::Instance()->banner_placementKey);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(AdNetworkManager::Instance()->IsRewardedVideoAdAvailable());
    EXPECT_TRUE(hl::services().analytics().isStarted());
    EXPECT_EQ(hl::services().recordingAttribution()->log().texts().back(), "activate app");
}

// The units' body meshes are made during the loader's wait, not in the frame that builds the level
// nor at a unit's first hatch on screen.
TEST(LoaderServices, TheUnitBodiesAreMadeWhileTheLoaderWaits) {
    auto data = content_test::shipped();
    hl::testing::GameDriver game{gameBuildList(data)};
    game.loadScene(kLoaderSceneIndex);
    game.stepSeconds(0.8);
    EXPECT_EQ(game.world().activeSceneIndex(), kLoaderSceneIndex) << "still waiting";
    const auto* warmup = game.world().findObjectOfType<MeshWarmup>();
    ASSERT_NE(warmup, nullptr);
    EXPECT_TRUE(warmup->pending.empty());
    for (const DinoStats& dino : data->dinos)
        EXPECT_TRUE(sharedDinoBody(dino.level)->ready()) << "dino " << dino.level;
    for (const EnemyStats& enemy : data->enemies)
        EXPECT_TRUE(sharedEnemyBody(enemy.level)->ready()) << "enemy " << enemy.level;
}
