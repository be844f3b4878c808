// The wheel of fortune on the success screen: the payout under the pointer while it turns,
// and the weighted stop that records the profit multiplier.
#include <gtest/gtest.h>

#include <array>

#include "FirstLevel.h"
#include "core/Keys.h"
#include "flow/MoneyManager.h"
#include "flow/UIManager.h"
#include "meta/Carkifelek.h"
#include "platform/misc/ContinuousRotation.h"
#include "services/GameDesignManager.h"
#include "support/RunAds.h"

namespace hatchline::testing {
namespace {

/// The success screen of the first level with a profit of 57.5.
struct WheelPlay {
    // The ad network goes in through the hook that runs before the level loads; the -1 leaves the
    // balance out of the save.
    FirstLevel play{{{keys::tutControl, 10}}, -1, [](hl::World& world) { addAdNetwork(world); }};
    WheelPlay() {
        // The claim button plays a video, so one has to be ready before a test taps it.
        EXPECT_TRUE(awaitVideo(play.game));
        play.start();
        // Must be set before SuccesGame, because the wheel shows the profit as it stood at that
        // call.
        MoneyManager::Instance()->ProfitPerLevel = 57.5f;
        play.world().findWithTag(tags::Canvas)->getComponent<UIManager>()->SuccesGame();
        play.game.stepFrames(2);
        MoneyManager::Instance()->ProfitPerLevel = 1000; // later earnings do not change the display
        // One multiplier for each sector, in order. Sector 0 pays 2 x 57.5 = 115, while the
        // sectors holding -1 and 1 both show EGG instead of an amount.
        wheel().X_Multiple = {2, 3, -1, 1, 5, 4};
    }
    Carkifelek& wheel() { return *play.world().find("Wheel")->getComponent<Carkifelek>(); }
    hl::SceneObject& disc() { return *play.world().find("Wheel")->findChild("anchor"); }
    std::string label() { return wheel().changeText->text; }
    int recorded() {
        return play.world()
            .find(names::GameDesignManager)
            ->getComponent<GameDesignManager>()
            ->Result_XMultiple;
    }
};

// Inheriting WheelPlay gives each test its own success screen before its body runs.
struct Wheel : ::testing::Test, WheelPlay {};

TEST_F(Wheel, TheClaimButtonShowsWhatTheSectorUnderThePointerWouldPay) {
    EXPECT_TRUE(disc().getComponent<hl::ContinuousRotation>()->enabled()) << "it turns until stopped";
    // A disc that kept turning would move off the angles set below before the label is read.
    disc().getComponent<hl::ContinuousRotation>()->setEnabled(false);
    struct Case {
        float z;
        const char* shows;
    };
    // Sector i is centred at 60 i + 30; halves go to the even sector, 360 wraps to 0.
    for (const Case& c :
         {Case{30, "$115"}, Case{60, "$115"}, Case{90, "$172.5"}, Case{120, "EGG"}, Case{200, "EGG"},
          Case{270, "$287.5"}, Case{345, "$230"}, Case{359, "$230"}, Case{0, "$115"}}) {
        SCOPED_TRACE("z " + std::to_string(c.z));
        // The sector is the rounded (z - 30) / 60. 200 gives 2.83, so sector 3; 60 gives 0.5 and
        // goes to sector 0; 120 gives 1.5 and goes to sector 2.
        disc().setLocalEulerAngles({0, 0, c.z});
        play.game.stepFrames(1);
        EXPECT_EQ(label(), c.shows);
    }
}

TEST(WheelStop, TheStopLandsOnAWeightedSectorsCentreAndRecordsItsMultiplier) {
    struct Case {
        std::vector<int> weights;
        float z;
        int multiplier;
        const char* shows;
    };
    // The whole weight lies on one sector, which makes the random stop certain: sector 4 is
    // centred at 60 x 4 + 30 = 270 and pays 5 x 57.5 = 287.5. Sector 2 holds -1 but is recorded as
    // 1.
    for (const Case& c : {Case{{0, 0, 0, 0, 1, 0}, 270, 5, "$287.5"}, Case{{0, 0, 1, 0, 0, 0}, 150, 1, "EGG"},
                          Case{{0, 1, 0, 0, 0, 0}, 90, 3, "$172.5"}}) {
        SCOPED_TRACE("z " + std::to_string(c.z));
        // A new world for each case, so the recorded multiplier starts from the default again.
        WheelPlay at;
        EXPECT_EQ(at.recorded(), 1) << "the scene's default until a stop";
        at.wheel().Probabilities = c.weights;
        // Lets the disc turn away from where it began, so ending on the centre is the stop's
        // doing.
        at.play.game.stepSeconds(0.37);
        at.play.game.tapObject("claimBut");
        EXPECT_EQ(at.recorded(), c.multiplier) << "known at the stop";
        watchAd(at.play.game); // the payout's video
        at.play.game.stepSeconds(0.2);
        EXPECT_FALSE(at.disc().getComponent<hl::ContinuousRotation>()->enabled());
        EXPECT_NEAR(at.disc().localEulerAngles().z, c.z, 0.01f);
        EXPECT_EQ(at.label(), c.shows);
    }
}

TEST_F(Wheel, EqualWeightsPickEverySectorAlike) {
    wheel().Probabilities = {1, 1, 1, 1, 1, 1};
    std::array<int, 6> picks{};
    for (int i = 0; i < 6000; ++i)
        ++picks[static_cast<std::size_t>((wheel().GetAngleFromProbabilities() - 30) / 60)];
    // 6000 picks over six sectors average 1000 each with a standard deviation of about 29, so 120
    // allows roughly four deviations.
    for (int count : picks)
        EXPECT_NEAR(count, 1000, 120);
}

} // namespace
} // namespace hatchline::testing
