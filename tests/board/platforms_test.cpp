// Platforms as the player meets them: buying eggs, the price tags and surfaces, and upgrades
// in the upgrade scene.
#include <gtest/gtest.h>

#include "BoardPlay.h"
#include "battle/PathFollower.h"
#include "core/AdImage.h"
#include "core/DinoLayout.h"
#include "flow/UpgradeDinoSlots.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Graphic.h"
#include "services/AdNetworkManager.h"

using namespace hatchline;
using namespace hatchline::testing;
namespace layout = hatchline::dino_layout;

namespace {

// Despite its name, `tag` is the name of a child to find. The text sits on that child's first
// child, the same object whose active state shows whether the label is visible.
std::string labelText(hl::SceneObject& platform, const char* tag) {
    return platform.findChild(tag)->child(0)->getComponent<hl::Text>()->text;
}
// Returns the shared material itself, so the comparisons tell which material is assigned, not what
// colour it has.
const hl::MaterialPtr& surface(hl::SceneObject& platform) {
    return platform.findChild(children::Cube)->getComponent<hl::Renderer>()->sharedMaterial();
}

} // namespace

TEST(Platforms, AnEggBoughtWithEnoughMoneyStandsOnThePlatformInItsShell) {
    BoardPlay play({}, 12);
    hl::SceneObject& cell = play.platformObject(1);
    EXPECT_EQ(labelText(cell, children::BuyEggPrice), "5");
    EXPECT_TRUE(cell.findChild(children::BuyEggPrice)->child(0)->activeSelf());
    // Green marks an egg the player can pay for: 12 covers the price of 5. Once the platform is
    // occupied the surface changes to `normal`.
    EXPECT_EQ(surface(cell), boardMaterials().green);

    play.tapPlatform(1);
    hl::SceneObject* egg = play.dinoOf(1);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->name, "LV1(Clone)");
    EXPECT_EQ(egg->tag, tags::drag);
    EXPECT_EQ(egg->position(), hl::Vec3(slotX(1), kStandingY, kBoardZ));
    EXPECT_TRUE(egg->getComponent<hl::Collider>()->enabled());
    EXPECT_FALSE(layout::model(*egg)->child(layout::kBody)->getComponent<hl::Renderer>()->enabled())
        << "the body stays hidden";
    // The path is handed over at purchase, but the follower stays off so that the egg does not
    // march while it rests on the board.
    EXPECT_FALSE(egg->getComponent<PathFollower>()->enabled());
    EXPECT_TRUE(egg->getComponent<PathFollower>()->battlePath) << "given the march path";
    EXPECT_FLOAT_EQ(play.money(), 7);
    EXPECT_FALSE(play.platform(1).isEmpty);
    EXPECT_TRUE(cell.child(0)->activeSelf()) << "the occupied marker";
    EXPECT_FALSE(cell.findChild(children::BuyEggPrice)->child(0)->activeSelf());
    EXPECT_EQ(surface(cell), boardMaterials().normal);

    // The remaining 7 would still pay for another egg at 5, so this refusal can come only from the
    // platform being occupied.
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 1) << "an occupied platform sells nothing";
    EXPECT_FLOAT_EQ(play.money(), 7);
}

TEST(Platforms, TooLittleMoneyBuysNothingAndDimsTheTag) {
    // One short of the price of 5, which must leave the `board` surface, a faded label and an
    // untouched balance.
    BoardPlay play({}, 4);
    hl::SceneObject& cell = play.platformObject(1);
    EXPECT_EQ(surface(cell), boardMaterials().board);
    hl::SceneObject& label = *cell.findChild(children::BuyEggPrice)->child(0);
    EXPECT_FLOAT_EQ(label.getComponent<hl::Text>()->color.a, 100 / 255.f);
    EXPECT_FLOAT_EQ(label.child(0)->getComponent<hl::SpriteRenderer>()->color.a, 150 / 255.f);

    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 0);
    EXPECT_FLOAT_EQ(play.money(), 4);
}

TEST(Platforms, TheEggsLevelAndPriceFollowTheSavedPlatformLevel) {
    // Saved level 2 is shown as LVL3 and lays an LV3 egg. Its price is the second entry, 10, not
    // the third, 15, and so 100 becomes 90 after the purchase.
    BoardPlay play({.platforms = 2, .prices = {20, 40}, .eggPrices = {5, 10, 15}}, 100,
                   {{keys::PlatformUpgradeKey(2), 2}});
    hl::SceneObject& cell = play.platformObject(2);
    EXPECT_EQ(play.platform(2).platformLevel, 2);
    EXPECT_EQ(cell.findChild("UpgradeSlotPrice/Level")->getComponent<hl::Text>()->text, "LVL3");
    EXPECT_EQ(labelText(cell, children::BuyEggPrice), "10")
        << "the last priced level sells at the level below";
    EXPECT_FALSE(cell.findChild(children::UpgradeSlotPrice)->child(0)->activeSelf());

    play.tapPlatform(2);
    ASSERT_NE(play.dinoOf(2), nullptr);
    EXPECT_EQ(play.dinoOf(2)->name, "LV3(Clone)");
    EXPECT_FLOAT_EQ(play.money(), 90);
    // The default of -1 tells a stored 0 from a missing key: platform 1 had nothing saved, so
    // reading 0 proves that the board wrote it.
    EXPECT_EQ(SavedPrefs::getInt(keys::PlatformUpgradeKey(1), -1), 0) << "stored 0 when absent";
}

TEST(Platforms, EggsFromPlatformsCarryTheCreationRule) {
    // The saved count must be in place before the board is built; the egg bought afterwards takes
    // its raised attack and health from it.
    BoardPlay play({}, 100, {{keys::LevelTekrar, 2}});
    play.tapPlatform(1);
    auto* numbers = play.dinoOf(1)->getComponent<CharacterManager>();
    EXPECT_EQ(numbers->_Attack, 20);
    EXPECT_EQ(numbers->_Health, 196);
}

TEST(Platforms, OnlyThePlatformTheRayHitsOnThePlatformLayerSells) {
    BoardPlay play({}, 100);
    play.platformObject(1).setLayer(hl::Layers::kDefault);
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 0) << "a platform on Default cannot be tapped";
    play.driver().tap(play.screenOf({0, 0, 0}));
    EXPECT_EQ(play.dinoCount(), 0) << "a tap beside the platforms";
    // The control for the two refusals above: the same board and money do sell on a platform that
    // kept its layer.
    play.tapPlatform(2);
    EXPECT_NE(play.dinoOf(2), nullptr);
    EXPECT_EQ(play.dinoOf(1), nullptr);
}

TEST(Platforms, NothingIsSoldWhilePlayIsNotRunning) {
    // The money would be enough, so only the inactive game can stop the sale.
    BoardPlay play({.gameActive = false}, 100);
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 0);
}

namespace {

struct UpgradeScene : ::testing::Test {
    BoardPlay play{{.platforms = 2, .prices = {20, 40}, .eggPrices = {5, 10, 15}, .templates = 6}, 50};
    void SetUp() override {
        // Sets the scene up directly, without its button. The flag and the layer both have to
        // change, since the layer decides what a tap can hit, and the frame that follows lets tags
        // and surfaces catch up.
        play.world().find(names::UpgradeSlots)->getComponent<UpgradeDinoSlots>()->onUpgScene = true;
        for (int id = 1; id <= 2; ++id)
            play.platformObject(id).setLayer(play.world().layers().nameToLayer(layers::PlatformUpgrade));
        play.driver().stepFrames(1);
    }
};

} // namespace

TEST_F(UpgradeScene, AnUpgradePaidWithMoneyRaisesTheLevelAndItsPrices) {
    hl::SceneObject& cell = play.platformObject(1);
    EXPECT_EQ(labelText(cell, children::UpgradeSlotPrice), "20");
    EXPECT_EQ(surface(cell), boardMaterials().green);
    // The effect hangs on the platform's parent, not on the platform itself.
    EXPECT_TRUE(cell.parent()->findChild(children::UpgradeVFX)->activeSelf());
    EXPECT_FALSE(cell.findChild(children::BuyEggPrice)->child(0)->activeSelf())
        << "no egg tag in the upgrade scene";

    // The first upgrade costs 20, so 50 becomes 30. The level goes from 0 to 1, the next upgrade
    // costs 40 and the egg price moves to the second entry, 10.
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 0) << "an upgrade tap buys no egg";
    EXPECT_EQ(play.platform(1).platformLevel, 1);
    EXPECT_EQ(SavedPrefs::getInt(keys::PlatformUpgradeKey(1)), 1);
    EXPECT_FLOAT_EQ(play.money(), 30);
    EXPECT_EQ(cell.findChild("UpgradeSlotPrice/Level")->getComponent<hl::Text>()->text, "LVL2");
    EXPECT_EQ(labelText(cell, children::UpgradeSlotPrice), "40");
    EXPECT_EQ(play.platform(1).currentEggPrice, 10);

    // With 30 against a price of 40 nothing may change except the look: the surface is no longer
    // green and the effect is off.
    play.tapPlatform(1);
    EXPECT_EQ(play.platform(1).platformLevel, 1) << "30 does not pay 40";
    EXPECT_FLOAT_EQ(play.money(), 30);
    EXPECT_EQ(surface(cell), boardMaterials().board);
    EXPECT_FALSE(cell.parent()->findChild(children::UpgradeVFX)->activeSelf());
}

TEST_F(UpgradeScene, APlatformAtItsHighestLevelIgnoresUpgrades) {
    // Six templates: the highest platform level is 2.
    SavedPrefs::setInt(keys::PlatformUpgradeKey(1), 2);
    // The platform was built before the key was written, so its live level is set as well to keep
    // the two in agreement.
    play.platform(1).platformLevel = 2;
    play.tapPlatform(1);
    EXPECT_EQ(play.platform(1).platformLevel, 2);
    // The 50 would have covered either upgrade price, so the level is what stops the purchase.
    EXPECT_FLOAT_EQ(play.money(), 50);
}

namespace {

// Waits for the network's first video.
void readyVideo(BoardPlay& play) {
    // The wait is capped at 240 frames so that a network that never fills cannot hang the run. A
    // failed assertion leaves only this helper, and the calling test goes on.
    for (int frame = 0; frame < 240 && !AdNetworkManager::Instance()->IsRewardedVideoAdAvailable(); ++frame)
        play.driver().stepFrames(1);
    ASSERT_TRUE(AdNetworkManager::Instance()->IsRewardedVideoAdAvailable());
}

// Lets the video on screen play to its reward and close, as it does without a window.
void watchVideo(BoardPlay& play) {
    // With no video on screen the loop ends at once, so this can also be called to show that
    // nothing was started.
    for (int frame = 0; frame < 600 && hl::services().simulatedAds()->isShowing(); ++frame)
        play.driver().stepFrames(1);
    // Two more frames let the game act on the reward after the video has closed.
    play.driver().stepFrames(2);
}

} // namespace

// A video pays one level for the press it was shown for: presses made while it plays, or with
// no video ready, wait for nothing, and a later video pays nothing here.
TEST_F(UpgradeScene, AVideoPaysOneLevelForThePressItWasShownFor) {
    // 10 is below both upgrade prices, which leaves a video as the only way to pay.
    SavedPrefs::setFloat(keys::Money, 10);
    int noVideo = 0;
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // ends.
    const uint64_t told = AdNetworkManager::NoVideo().add([&] { ++noVideo; });
    play.tapPlatform(1);
    EXPECT_EQ(noVideo, 1) << "no video is ready yet: the player is told";
    readyVideo(play);
    play.driver().stepFrames(1);
    hl::SceneObject& cell = play.platformObject(1);
    // With a video ready and too little money, the price gives way to FREE, the icon to the ad
    // sprite, and the surface turns green.
    EXPECT_EQ(labelText(cell, children::UpgradeSlotPrice), "FREE");
    EXPECT_EQ(cell.findChild(children::UpgradeSlotPrice)
                  ->child(0)
                  ->child(0)
                  ->getComponent<hl::SpriteRenderer>()
                  ->sprite,
              AdImage::Instance()->adSprite);
    EXPECT_EQ(surface(cell), boardMaterials().green);

    play.tapPlatform(1);
    EXPECT_TRUE(hl::services().simulatedAds()->isShowing());
    play.tapPlatform(1); // behind the video, as a script without a window can
    play.tapPlatform(2);
    // The press before any video counted one, and the two made behind the running video add one
    // each: 1 + 2 = 3.
    EXPECT_EQ(noVideo, 3);
    watchVideo(play);
    EXPECT_EQ(play.platform(1).platformLevel, 1);
    EXPECT_EQ(SavedPrefs::getInt(keys::PlatformUpgradeKey(1)), 1);
    // Platform 2 was pressed during the video shown for platform 1, so that reward must not reach
    // it.
    EXPECT_EQ(play.platform(2).platformLevel, 0);
    EXPECT_FLOAT_EQ(play.money(), 10) << "paid by the video";

    AdNetworkManager::Instance()->ShowRewardedAd(); // a video nobody here asked for
    watchVideo(play);
    // Platform 1's request was used up by the first video; a request still waiting would have
    // raised it to 2 here.
    EXPECT_EQ(play.platform(1).platformLevel, 1);
    AdNetworkManager::NoVideo().remove(told);
}

TEST_F(UpgradeScene, AVideoNeverLiftsAPlatformPastTheTopOfItsLine) {
    // Six templates: the highest platform level is 2.
    SavedPrefs::setFloat(keys::Money, 0);
    // Starts one level below the top, with no money, so that a single video reaches the limit and
    // the next press has nowhere to go.
    SavedPrefs::setInt(keys::PlatformUpgradeKey(1), 1);
    play.platform(1).platformLevel = 1;
    readyVideo(play);
    play.tapPlatform(1);
    watchVideo(play);
    EXPECT_EQ(play.platform(1).platformLevel, 2);
    play.tapPlatform(1);
    EXPECT_FALSE(hl::services().simulatedAds()->isShowing()) << "the top asks for no video";
    watchVideo(play);
    // The stored level is checked too, after the extra frames, so that a late reward could not
    // have written a 3.
    EXPECT_EQ(SavedPrefs::getInt(keys::PlatformUpgradeKey(1)), 2);
}
