// The rewarded offers as a player meets them in the shipped level scene: the start-of-level
// boost on the start screen, the wheel's payout on the success screen, a tower's offer.
#include <gtest/gtest.h>

#include <string>

#include "battle/TowerControl.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "content/interface/OffersInterface.h"
#include "content/interface/UiParts.h"
#include "content/scene/LevelScene.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "meta/Carkifelek.h"
#include "platform/math/Numbers.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "services/AdNetworkManager.h"
#include "services/AdsSetting.h"
#include "services/GameDesignManager.h"
#include "services/RewardedADSButton.h"
#include "support/GameDriver.h"
#include "support/RunAds.h"
#include "support/ShippedContent.h"

using namespace hatchline;

namespace {

// The money each play starts with, so a test can tell that an offer cost nothing by comparing with
// it.
constexpr float kMoney = 10000;
constexpr const char* kBoost = "Canvas/FullscreenButton/BoostOffer";

// One level scene with an ad network, ready for taps. Each instance has its own driver and store,
// so money and granted rewards do not carry over from one play to the next. The game member is
// declared last, yet the constructor's body may use it, since members are built before the body
// runs.
struct OfferPlay {
    /// `fill`: the chance that the network has a video to give.
    explicit OfferPlay(int tutCount = 10, float fill = 1) {
        hatchline::testing::addAdNetwork(world(), fill);
        game.loadScene(1);
        // The guide sets its step before any first frame: 10 once it is done.
        world().find(names::Grabber)->getComponent<Grabber>()->tutCount = tutCount;
        game.stepFrames(2);
        // With a chance of 0 no video ever becomes ready, so waiting for one would fail; those
        // plays go on without it.
        if (fill > 0) {
            EXPECT_TRUE(hatchline::testing::awaitVideo(game));
        }
    }
    hl::World& world() { return game.world(); }
    void watch() { hatchline::testing::watchAd(game); }
    GameDesignManager& design() {
        return *world().find(names::GameDesignManager)->getComponent<GameDesignManager>();
    }
    // The path starts below the canvas, unlike the paths given to tapObject, which name "Canvas"
    // first. A missing object counts as not shown, and so does one whose parent is inactive.
    bool shown(const char* path) {
        hl::SceneObject* object = world().findWithTag(tags::Canvas)->findChild(path);
        return object && object->activeInHierarchy();
    }
    // Reads the stored amount, so it sees a payment once it has reached the store; an absent key
    // reads as 0.
    float money() { return game.store().getFloat(keys::Money, 0); }
    /// Starts the level and buys an egg on the first platform; returns its dino.
    CharacterManager& startAndBuyAnEgg() {
        game.tapObject("Canvas/FullscreenButton/StartButton");
        game.stepSeconds(0.5);
        game.tapObject("Board/Slot1/Platform");
        hl::SceneObject* egg = world().findWithTag(tags::drag);
        EXPECT_NE(egg, nullptr);
        return *egg->getComponent<CharacterManager>();
    }

    hl::testing::GameDriver game{gameBuildList(content_test::shipped()), content_test::withMoney(kMoney)};
};

TEST(Offers, TheBoostIsOfferedOnlyToAPlayerPastTheGuide) {
    // Each line builds a play of its own, because the guide's step has to be set before the first
    // frame and cannot be changed afterwards for the same start screen.
    EXPECT_FALSE(OfferPlay(0).shown("FullscreenButton/BoostOffer"));
    EXPECT_FALSE(OfferPlay(5).shown("FullscreenButton/BoostOffer"));
    EXPECT_TRUE(OfferPlay(10).shown("FullscreenButton/BoostOffer"));
}

TEST(Offers, TheBoostMakesTheLevelsNewDinosStrongerWithoutStartingIt) {
    // Kept alive to the end of the test, since the reference to its dino points into this play's
    // world.
    OfferPlay plain;
    const CharacterManager& usual = plain.startAndBuyAnEgg();

    OfferPlay boosted;
    boosted.game.tapObject(kBoost);
    EXPECT_EQ(boosted.game.store().getInt(keys::RewardBoost, 0), 0) << "granted once the video is watched";
    boosted.watch();
    EXPECT_FALSE(boosted.shown("FullscreenButton/BoostOffer")) << "a one-time offer";
    EXPECT_TRUE(boosted.shown("FullscreenButton/StartButton")) << "the tap went to the offer only";
    EXPECT_EQ(boosted.game.store().getInt(keys::RewardBoost, 0), 2);
    EXPECT_FLOAT_EQ(boosted.money(), kMoney) << "the offer is free";

    const CharacterManager& strong = boosted.startAndBuyAnEgg();
    // Despite the field's name, the percentage is applied here to the dino's attack and health.
    // With 20 percent, for example, an attack of 12 gives 12 × 1.2 = 14.4, which rounds to 14.
    const float percent = boosted.design().EnemyPowerIncreasePercent_IfStartingAdsWatched;
    EXPECT_EQ(strong._Attack, hl::roundToInt(static_cast<float>(usual._Attack) * (1 + percent / 100)));
    EXPECT_EQ(strong._Health, hl::roundToInt(static_cast<float>(usual._Health) * (1 + percent / 100)));
}

// One stop of the wheel and what it must pay. 57.5 tripled adds 115; 0.75 tripled adds 1.5,
// rounded to 2; 1.25 tripled adds 2.5, which also rounds to 2, the even neighbour. A multiplier of
// 1 adds nothing but leaves an egg owed, while 0 would give −40, so it is held at 0 and owes no
// egg.
struct WheelCase {
    float profit;
    int multiple;
    float extra;
    int eggOwed;
};

// extra = profit × multiple − profit, rounded half to even, never below 0.
const WheelCase kWheel[] = {
    {57.5f, 3, 115, 0}, {0.75f, 3, 2, 0}, {1.25f, 3, 2, 0}, {40, 1, 0, 1}, {40, 0, 0, 0},
};

TEST(Offers, TheWheelsClaimPaysTheMultipliedProfitOnce) {
    for (const WheelCase& c : kWheel) {
        SCOPED_TRACE(hl::floatText(c.profit) + " x" + std::to_string(c.multiple));
        OfferPlay play;
        hl::World& world = play.world();
        hl::SceneObject* success = world.findWithTag(tags::Canvas)->findChild(children::FullscreenSuccess);
        // The scene's wheel, weighted so that the claim's stop lands on the case's multiplier.
        hl::SceneObject& wheel = *success->findChild("Wheel");
        auto& spin = *wheel.getComponent<Carkifelek>();
        // All the weight is on the first entry. The other five hold 2, a multiplier that no case
        // uses, so a stop on any of them would pay a wrong amount and fail the test.
        spin.X_Multiple = {c.multiple, 2, 2, 2, 2, 2};
        spin.Probabilities = {1, 0, 0, 0, 0, 0};

        // Set before the success screen opens, as the screen and the claim both work from this
        // profit.
        MoneyManager::Instance()->ProfitPerLevel = c.profit;
        world.findObjectOfType<UIManager>()->SuccesGame();
        play.game.stepFrames(1);
        // Read after the success screen is up, so that the difference measured below is the
        // claim's extra alone and not what finishing the level may have paid.
        const float before = play.money();

        play.game.tapObject("Canvas/FullscreenSuccess/Wheel/claimBut");
        play.watch();
        EXPECT_FLOAT_EQ(play.money(), before + c.extra);
        // The label shows the whole sum, not just the extra: 57.5 + 115 = 172.5 in the first case.
        EXPECT_EQ(world.findWithTag(tags::Canvas)
                      ->findChild("FullscreenSuccess/CoinValue")
                      ->getComponent<hl::Text>()
                      ->text,
                  std::string("+").append(hl::floatText(c.profit + c.extra)).append("$"));
        EXPECT_EQ(play.game.store().getInt(keys::RewardedEggFromWhell, 0), c.eggOwed);
        EXPECT_FALSE(play.shown("FullscreenSuccess/Wheel/claimBut"));
        // Closes the ad state once more after the grant; this must not set the wheel turning
        // again.
        play.design().CloseRvAds();
        EXPECT_FALSE(wheel.findChild(children::anchor)->getComponent<hl::ContinuousRotation>()->enabled())
            << "a granted payout keeps the wheel still";
    }
}

TEST(Offers, ATowersOfferEnablesItsAdButtonAndStaysUnknownOffersOnlyHide) {
    OfferPlay play;
    hl::World& world = play.world();
    hl::SceneObject& canvas = *world.findWithTag(tags::Canvas);
    // A tower slot's purchase interface: child 0 with "first" and "second" (buy, ad button).
    hl::SceneObject& tower = world.createObject("TowerSlot");
    hl::SceneObject& purchase = world.createObject("Purchase");
    purchase.setParent(&tower);
    world.createObject(children::first).setParent(&purchase);
    hl::SceneObject& second = world.createObject(children::second);
    second.setParent(&purchase);
    // Attached before the ad button, which makes that button child 1 of "second". The order
    // matters, as the offer is handed only the tower and has to reach the button through the
    // hierarchy.
    world.createObject("Buy").setParent(&second);
    hl::SceneObject& adButton = world.createObject("Ad");
    adButton.setParent(&second);
    // Starts disabled, so that finding it enabled later can only come from the offer.
    adButton.addComponent<hl::Button>().interactable = false;

    hl::SceneObject& towerOffer = ui::element(world, canvas, "TowerOffer", {0, 0.5f}, {150, 0}, {200, 120});
    ui::button(world, towerOffer, ui::kGreen, "TOWER", 40);
    // Offer 1 acts on the tower passed to it. The last argument is false for an offer that stays
    // after its video and true for one that hides, as the two checks at the end show.
    addOffer(towerOffer, 1, &tower, false);
    hl::SceneObject& unknown = ui::element(world, canvas, "Unknown", {1, 0.5f}, {-150, 0}, {200, 120});
    ui::button(world, unknown, ui::kGreen, "?", 40);
    // A number with no reward behind it and no target: watching its video must hide the offer and
    // leave both the money and the boost as they were.
    addOffer(unknown, 7, nullptr, true);
    play.game.stepFrames(1);
    const float before = play.money();

    play.game.tapObject("Canvas/TowerOffer");
    play.watch();
    EXPECT_TRUE(adButton.getComponent<hl::Button>()->interactable);
    EXPECT_TRUE(play.shown("TowerOffer")) << "a repeatable offer";
    play.game.tapObject("Canvas/Unknown");
    play.watch();
    EXPECT_FALSE(play.shown("Unknown"));
    EXPECT_FLOAT_EQ(play.money(), before);
    EXPECT_EQ(play.game.store().getInt(keys::RewardBoost, 0), 0);
}

// Without a video to watch nothing is granted: not with ads off, not when the network has none,
// not for a video closed before its reward; the notice says so and the offer stays.
TEST(Offers, NoWatchedVideoGrantsNothingAndThePlayerIsTold) {
    // The three ways to end up without a reward. Only the first has an empty network; in the other
    // two a video is ready and something else stands in the way.
    struct Case {
        const char* name;
        float fill;
        bool adsOff;
        bool closedEarly;
    } cases[] = {{"no fill", 0, false, false}, {"ads off", 1, true, false}, {"closed early", 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferPlay play(10, c.fill);
        // Switched off after the constructor has waited for a video, so the refusal comes from the
        // setting and not from a lack of videos.
        if (c.adsOff) setAdsEnabled(false);
        play.game.tapObject(kBoost);
        if (c.closedEarly) {
            ASSERT_TRUE(hl::services().simulatedAds()->isShowing());
            play.game.stepFrames(60);
            hl::services().simulatedAds()->closeShownAd();
        }
        // Run in all three cases, though there is no ad left to finish, to show that no late
        // reward arrives.
        play.watch();
        EXPECT_EQ(play.game.store().getInt(keys::RewardBoost, 0), 0);
        EXPECT_TRUE(play.shown("FullscreenButton/BoostOffer"));
        // A player who closed the video knows why there is no reward, so the notice appears just
        // for the other two cases.
        EXPECT_EQ(play.shown("NoVideoNotice/Shown"), !c.closedEarly);
        if (!c.closedEarly) {
            EXPECT_EQ(play.world()
                          .findWithTag(tags::Canvas)
                          ->findChild("NoVideoNotice/Shown/Text")
                          ->getComponent<hl::Text>()
                          ->text,
                      c.adsOff ? "Ads are off: no videos" : "No video right now, try later");
            play.game.stepFrames(200);
            EXPECT_FALSE(play.shown("NoVideoNotice/Shown")) << "the notice goes after a moment";
        }
    }
}

// The tower's free offer is a video too: taps with no video build nothing, a watched one builds
// one level.
TEST(Offers, ATowersFreeOfferBuildsOneLevelForEachWatchedVideoOnly) {
    for (float fill : {0.f, 1.f}) {
        SCOPED_TRACE(fill > 0 ? "videos" : "no video");
        OfferPlay play(10, fill);
        play.game.tapObject("Canvas/FullscreenButton/StartButton");
        play.game.stepSeconds(0.3);
        // Opens the tower's purchase interface first, since the free offer sits inside it.
        play.game.tapObject("Tower1/Purchase/first/Open");
        const float money = play.money();
        play.game.tapObject("Tower1/Purchase/second/Free");
        play.watch();
        auto* tower = play.world().find("Tower1")->getComponent<TowerControl>();
        EXPECT_EQ(tower->hasBought, fill > 0);
        // Level 0 is the value of an unbuilt tower and also of one just built, so with a video
        // this shows that a single level was built and no upgrade followed.
        EXPECT_EQ(tower->UpgLevel, 0);
        if (fill == 0) {
            for (int tap = 0; tap < 2; ++tap)
                play.game.tapObject("Tower1/Purchase/second/Free");
            play.watch();
            EXPECT_FALSE(tower->hasBought) << "three taps, no video, no tower";
        }
        // Holds for both runs: a tower built by video costs nothing, and refused taps are not
        // charged either.
        EXPECT_FLOAT_EQ(play.money(), money);
    }
}

} // namespace
