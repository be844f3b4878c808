// The new card's reveal after a buy-button purchase goes away by itself a few seconds later, or
// at the player's next tap.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include "core/SceneNames.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

hl::SceneObject& firstReveal(EconomyPlay& play) {
    return *play.world().find(names::CardOpen)->child(0);
}

} // namespace

TEST(CardReveal, TheRevealAfterABuyButtonEggHidesAfterAFewSecondsOrAtATap) {
    for (const bool tap : {false, true}) {
        EconomyPlay play({.money = 500});
        play.start();
        play.game().tapObject(names::BuyDino);
        play.game().stepFrames(2);
        ASSERT_TRUE(firstReveal(play).activeSelf()) << "the first level's card is revealed";
        play.realSeconds(1);
        EXPECT_TRUE(firstReveal(play).activeSelf()) << "it stays a moment";
        if (tap) {
            play.game().tap(hl::Vec2{270, 480});
            play.game().stepFrames(1);
        } else {
            play.realSeconds(2.2);
        }
        EXPECT_FALSE(firstReveal(play).activeSelf()) << (tap ? "a tap hides it" : "it hides by itself");
    }
}
