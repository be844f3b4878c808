// Purchases in the shipped level as a player makes them: an offer is open only while the
// balance covers what a press charges, and no press takes the balance below zero.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "battle/TowerControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hatchline::testing {
namespace {

TEST(Purchases, ATowerOfferShutsWhenAnotherPurchaseLeavesTooLittleAndAPressThenBuysNothing) {
    EconomySetup setup;
    setup.money = 250;
    EconomyPlay play(setup);
    ASSERT_LT(setup.money - play.data().meteor.meteorPrice, 100)
        << "the meteor leaves less than a tower costs";
    play.start();
    play.game().tapObject("Tower1/Purchase/first/Open");
    hl::SceneObject& buy = *play.world().find("Tower1")->findChild("Purchase/second/Buy");
    EXPECT_EQ(buy.child(0)->getComponent<hl::Text>()->text, "100") << "the price a press charges";
    EXPECT_TRUE(buy.getComponent<hl::Button>()->interactable);

    play.game().tapObject("MeteorButton");
    const float afterMeteor = play.money();
    EXPECT_FLOAT_EQ(afterMeteor, setup.money - play.data().meteor.meteorPrice);
    EXPECT_FALSE(buy.getComponent<hl::Button>()->interactable) << "the offer follows the balance";

    play.game().tapObject("Tower1/Purchase/second/Buy");
    play.world().find("Tower1")->getComponent<TowerControl>()->Buy(false); // however the press arrives
    EXPECT_FLOAT_EQ(play.money(), afterMeteor);
    EXPECT_FALSE(play.world().find("Tower1")->getComponent<TowerControl>()->hasBought);
}

} // namespace
} // namespace hatchline::testing
