// Locked board slots as the player meets them: hidden during play, shown with their signs in
// the upgrade scene, opened for their price or for a rewarded video, and remembered.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "board/Platformss.h"
#include "content/looks/SlotLooks.h"
#include "core/AdImage.h"
#include "flow/MoneyManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// A copy of what a sign shows at one moment, so a test can look at it after the game has moved on.
struct SignLook {
    bool locked, open;
    std::string cost;
    float costAlpha;
    hl::SpriteShape icon;
    hl::MaterialPtr cube, square;
};

// Expects the full set of sign parts: each child is dereferenced without a check, so a renamed
// part stops the test here.
SignLook lookOf(hl::SceneObject& sign) {
    hl::SceneObject& cost = *sign.findChild(children::Cost);
    const hl::Text& label = *cost.getComponentInChildren<hl::Text>(true);
    // The values fill SignLook by position, so their order must match its fields; the two flags
    // could be swapped without the compiler noticing.
    return {sign.findChild(children::Locked)->activeSelf(),
            sign.findChild(children::Open)->activeSelf(),
            label.text,
            label.color.a,
            cost.findChild(children::CoinIconCost)->getComponent<hl::SpriteRenderer>()->sprite,
            sign.findChild(children::CubeOne)->getComponent<hl::Renderer>()->sharedMaterial(),
            sign.findChild(children::BuyPlatformSqare)->getComponent<hl::Renderer>()->sharedMaterial()};
}

} // namespace

TEST(Slots, OnFirstStartEveryKeyIsSavedLockedAndOnlyTheFirstTwoHoldersAreInPlay) {
    EconomyPlay play;
    // Slots count from 1 to 6 and holders from 1 to 8. The first two holders have no slot, so slot
    // n stands on holder n + 2: slot 1 is holder 3. The keys are read before start(), so they must
    // be there as soon as the level is loaded.
    for (int slotID = 1; slotID <= 6; ++slotID)
        EXPECT_EQ(play.slotKey(slotID), 0) << "slot " << slotID;
    play.start();
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(play.holder(index).activeInHierarchy(), index <= 2) << "holder " << index;
    // The list holds only platforms in play, so it starts at two although eight holders exist.
    EXPECT_EQ(play.buy()._Platforms.size(), 2u);

    play.toggleUpgradeScene();
    for (int index = 1; index <= 8; ++index)
        EXPECT_TRUE(play.holder(index).activeInHierarchy()) << "every holder in the upgrade scene, " << index;
    // The holder itself is active in the upgrade scene; it is its first child, the platform, that
    // stays off until the slot is opened.
    EXPECT_FALSE(play.holder(3).child(0)->activeSelf()) << "a locked slot shows its sign, not its platform";
}

TEST(Slots, TheSignShowsWhetherMoneyOrAVideoCanPay) {
    EconomyPlay play({.money = 100});
    play.start();
    play.toggleUpgradeScene();
    const Grabber& hub = play.grab();
    const hl::SpriteShape coin = AdImage::Instance()->coinSprite, ad = AdImage::Instance()->adSprite;
    // Slot 2 can only offer the video if one is loaded; without this check a missing video would
    // look like a wrong sign.
    ASSERT_TRUE(AdNetworkManager::Instance()->IsRewardedVideoAdAvailable());

    // Slot 1 (60) is paid by 100; slot 2 (150) only by the video.
    SignLook affordable = lookOf(play.sign(1));
    EXPECT_FALSE(affordable.locked);
    EXPECT_TRUE(affordable.open);
    EXPECT_EQ(affordable.cost, "60");
    EXPECT_EQ(affordable.icon, coin);
    EXPECT_EQ(affordable.cube, hub.greenMat);
    EXPECT_EQ(affordable.square, hub._Enough);

    SignLook byVideo = lookOf(play.sign(2));
    // A sign paid by video keeps its locked look although a press can open it; the FREE text and
    // the ad icon tell the two cases apart.
    EXPECT_TRUE(byVideo.locked);
    EXPECT_FALSE(byVideo.open);
    EXPECT_EQ(byVideo.cost, "FREE");
    EXPECT_FLOAT_EQ(byVideo.costAlpha, 1);
    EXPECT_EQ(byVideo.icon, ad);
    EXPECT_EQ(byVideo.cube, hub.boardMat);
    EXPECT_EQ(byVideo.square, hub.notEnough);

    // The video is used up while it plays: nothing pays, the price is dimmed.
    play.game().tapObject(EconomyPlay::signPath(2));
    ASSERT_TRUE(play.network().isShowing());
    // One frame lets the sign take in that the video is gone. The balance of 100 is still below
    // 150, so neither way of paying is left.
    play.game().stepFrames(1);
    SignLook neither = lookOf(play.sign(2));
    EXPECT_TRUE(neither.locked);
    EXPECT_EQ(neither.cost, "150");
    // The dimmed price has an alpha of 100 out of 255, about 0.39.
    EXPECT_NEAR(neither.costAlpha, 100 / 255.f, 1e-6);
    EXPECT_EQ(neither.icon, coin);
}

// The look and the payment are decided apart: with 10 against a price of 60 the sign is green and
// open, yet a press must change neither the key nor the balance.
TEST(Slots, SlotOneLooksAffordableAtAnyBalanceButStillNeedsTheMoney) {
    EconomyPlay play({.money = 10, .video = false});
    play.start();
    play.toggleUpgradeScene();
    SignLook look = lookOf(play.sign(1));
    EXPECT_TRUE(look.open);
    EXPECT_EQ(look.cube, play.grab().greenMat);

    play.game().tapObject(EconomyPlay::signPath(1));
    // Longer than the 0.3 s a slot takes to rise, so an opening that was wrongly begun would have
    // reached the key by now.
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(1), 0);
    EXPECT_FLOAT_EQ(play.money(), 10);
}

TEST(Slots, ABalanceEqualToThePriceOpensTheSlotInTheUpgradeSceneAndItStaysOpen) {
    // Exactly the price of slot 1, so the test fails if the balance has to exceed the price.
    EconomyPlay play({.money = 60});
    play.start();
    play.toggleUpgradeScene();
    play.game().tapObject(EconomyPlay::signPath(1));
    // Money leaves at the press, while the key and the platform follow only after the rise.
    EXPECT_FLOAT_EQ(play.money(), 0) << "paid at once";
    EXPECT_FALSE(play.holder(3).child(0)->activeSelf()) << "the slot rises first";
    play.realSeconds(0.35); // real time: the game stands still in the upgrade scene

    hl::SceneObject& platform = *play.holder(3).child(0);
    EXPECT_EQ(play.slotKey(1), 1);
    EXPECT_TRUE(platform.activeInHierarchy());
    EXPECT_TRUE(platform.findChild(children::UpgradeSlotPrice)->child(0)->activeSelf())
        << "its upgrade price";
    EXPECT_TRUE(play.holder(3).findChild(children::UpgradeVFX)->activeSelf());
    for (hl::SceneObject* part : play.sign(1).children())
        EXPECT_FALSE(part->activeSelf()) << part->name;
    ASSERT_EQ(play.buy()._Platforms.size(), 3u);
    // New platforms go to the end of the list: the two starting ones hold places 0 and 1.
    EXPECT_EQ(play.buy()._Platforms[2], &platform);
    // Listed platforms, the new one included, sit on the upgrade layer while this scene is open;
    // the last check of the test expects the play layer again once it is closed.
    const int upgradeLayer = play.world().layers().nameToLayer(layers::PlatformUpgrade);
    for (const auto& listed : play.buy()._Platforms)
        EXPECT_EQ(listed->layer(), upgradeLayer);

    play.toggleUpgradeScene();
    EXPECT_TRUE(play.holder(3).activeInHierarchy()) << "an open slot stays in play";
    // A tap on the open slot in play buys an egg there; the slot is not paid for again.
    MoneyManager::Instance()->IncreaseMoneyAndWrite(100); // earned in the fight
    play.game().tapObject(EconomyPlay::platformPath(3));
    play.realSeconds(0.5);
    // The balance was 0 before the 100 came in, so only the first egg price may be missing; a
    // second payment for the slot would take 60 more.
    EXPECT_FLOAT_EQ(play.money(), 100 - static_cast<float>(play.data().design.eggPrices[0]));
    EXPECT_FALSE(play.network().isShowing());
    EXPECT_EQ(platform.layer(), play.world().layers().nameToLayer(layers::Platform));
}

TEST(Slots, AWatchedVideoOpensTheSlotOnceAndAnEarlyCloseOpensNothing) {
    EconomyPlay play({.money = 0});
    // Shortens the watch time, so the 0.6 s waits below count as a video watched to its reward.
    play.network().config().rewardedWatchSeconds = 0.5f;
    play.start();
    play.toggleUpgradeScene();

    play.game().tapObject(EconomyPlay::signPath(3));
    ASSERT_TRUE(play.network().isShowing());
    play.network().closeShownAd();
    play.realSeconds(2); // closed unwatched; the next video loads meanwhile
    EXPECT_EQ(play.slotKey(3), 0);
    // A handler left behind from the closed video would run on the next reward as well and open
    // the slot a second time.
    EXPECT_EQ(AdNetworkManager::RewardSuccess().count(), 0u) << "the close removed the handlers";

    play.game().tapObject(EconomyPlay::signPath(3));
    ASSERT_TRUE(play.network().isShowing());
    play.realSeconds(0.6); // watched: the reward comes
    play.network().closeShownAd();
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(3), 1);
    EXPECT_FLOAT_EQ(play.money(), 0) << "a video opening costs nothing";
    EXPECT_TRUE(play.holder(5).child(0)->activeInHierarchy());
    // Two starting platforms and the opened one make 3; a slot opened twice would make 4.
    EXPECT_EQ(play.buy()._Platforms.size(), 3u) << "listed once";
}

// With no video ready the press tells the player and waits for nothing: a later video that
// another offer shows opens no slot, and a press with a video ready opens it once watched.
TEST(Slots, AVideoOpensOnlyTheSlotItWasShownFor) {
    // A balance of 20 is far below the 150 of slot 2, so only a video could open it, and at first
    // none is ready.
    EconomyPlay play({.money = 20, .video = false});
    play.network().config().rewardedWatchSeconds = 0.5f;
    play.start();
    play.toggleUpgradeScene();
    play.game().tapObject(EconomyPlay::signPath(2));
    EXPECT_FALSE(play.network().isShowing()) << "nothing to show";
    EXPECT_TRUE(play.world().find(names::NoVideoNotice)->child(0)->activeSelf()) << "the player is told";
    play.toggleUpgradeScene();

    play.network().config().fillRate = 1;
    // Waits for a video at most 20 times 0.5 s of real time; the assertion after the loop tells a
    // timeout from a video that came.
    for (int i = 0; i < 20 && !AdNetworkManager::Instance()->IsRewardedVideoAdAvailable(); ++i)
        play.realSeconds(0.5);
    ASSERT_TRUE(AdNetworkManager::Instance()->IsRewardedVideoAdAvailable());
    // Shown directly and not through a sign, as another offer would do it. Had the earlier press
    // left a handler waiting, this reward would open slot 2.
    AdNetworkManager::Instance()->ShowRewardedAd();
    play.realSeconds(0.6);
    play.network().closeShownAd();
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(2), 0) << "a video nobody asked the slot for";
    EXPECT_FALSE(play.holder(4).activeInHierarchy());

    // The video just shown is used up, so the sign can offer one only after the next has loaded.
    for (int i = 0; i < 20 && !AdNetworkManager::Instance()->IsRewardedVideoAdAvailable(); ++i)
        play.realSeconds(0.5);
    play.toggleUpgradeScene();
    play.game().tapObject(EconomyPlay::signPath(2));
    ASSERT_TRUE(play.network().isShowing());
    play.realSeconds(0.6);
    play.network().closeShownAd();
    play.realSeconds(0.5);
    play.toggleUpgradeScene();
    play.realSeconds(0.5);

    EXPECT_EQ(play.slotKey(2), 1);
    ASSERT_TRUE(play.holder(4).activeInHierarchy()) << "the opened slot joins the board";
    EXPECT_EQ(play.buy()._Platforms.size(), 3u);
    // Places are given by the count of holders in play, not by holder number: with holder 3 still
    // closed, holder 4 takes the third place, index 2, of a layout for three.
    EXPECT_EQ(play.holder(4).localPosition(), centredLayout(3)[2]);
    EXPECT_EQ(play.holder(4).child(0)->layer(), play.world().layers().nameToLayer(layers::Platform));
    play.game().tapObject(EconomyPlay::platformPath(4));
    EXPECT_FALSE(play.holder(4).child(0)->getComponent<Platformss>()->isEmpty) << "and sells eggs";
}

TEST(Slots, ClosingTheUpgradeSceneWhileASlotRisesStillOpensThePaidSlot) {
    // Enough for slot 1 with money left over: 200 - 60 = 140, the balance expected after the scene
    // has closed.
    EconomyPlay play({.money = 200});
    play.start();
    play.toggleUpgradeScene();
    play.game().tapObject(EconomyPlay::signPath(1));
    play.toggleUpgradeScene(); // within the 0.3 s rise
    EXPECT_FLOAT_EQ(play.money(), 140);
    // The rise must run to its end outside the upgrade scene; if closing the scene cut it off, the
    // money would be gone and the key still 0.
    play.realSeconds(0.5);
    EXPECT_EQ(play.slotKey(1), 1);
    EXPECT_TRUE(play.holder(3).child(0)->activeInHierarchy()) << "the paid slot is on the board";
    EXPECT_EQ(play.holder(3).localPosition(), centredLayout(3)[2]);
}
