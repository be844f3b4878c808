// The free egg, the guide's gates on the board, and the two input modes.
#include <gtest/gtest.h>

#include "BoardPlay.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// Looks at the own flag of the label's first child, not at the label object itself. A hidden
// parent would not show up here.
bool freeTextShown(BoardPlay& play) {
    return play.platformObject(1).findChild(children::FreeText)->child(0)->activeSelf();
}

} // namespace

// With 2 in hand the player cannot pay, while 5 is enough in the next test. The price label's
// child has to go off as the free label's child comes on, so platform 1 shows one of the two.
TEST(FreeEgg, OfferedWhenThePlayerHasNoDinoAndCannotPayThenGivenForATap) {
    BoardPlay play({}, 2);
    EXPECT_FALSE(play.grab().isFree) << "no offer before the first refresh";
    // The offer comes with a timed refresh and not with the board's construction, which is why
    // isFree is still false one line earlier. Stepping 1.2 s takes the board past that refresh.
    play.driver().stepSeconds(1.2);
    EXPECT_TRUE(play.grab().isFree);
    EXPECT_EQ(play.platformObject(1).layer(), play.world().layers().nameToLayer(layers::FreeEgg));
    EXPECT_TRUE(freeTextShown(play));
    EXPECT_FALSE(play.platformObject(1).findChild(children::BuyEggPrice)->child(0)->activeSelf());
    EXPECT_EQ(play.platformObject(2).layer(), play.world().layers().nameToLayer(layers::Platform))
        << "only the first platform";

    // Platform 2 has to be tapped while the offer is still open. After platform 1 has given its
    // egg the offer ends, and a refusal here would no longer show that the offer is bound to one
    // platform.
    play.tapPlatform(2);
    EXPECT_EQ(play.dinoCount(), 0) << "the second platform still asks for money";
    play.tapPlatform(1);
    ASSERT_NE(play.dinoOf(1), nullptr);
    EXPECT_FLOAT_EQ(play.money(), 2) << "free";
    // Taking the egg does not need to end the offer in the same frame. A quarter of a second later
    // the flag, the label and the platform's layer must all be back to their normal state.
    play.driver().stepSeconds(0.25);
    EXPECT_FALSE(play.grab().isFree);
    EXPECT_FALSE(freeTextShown(play));
    EXPECT_EQ(play.platformObject(1).layer(), play.world().layers().nameToLayer(layers::Platform));
}

TEST(FreeEgg, NotOfferedToAPlayerWhoCanPay) {
    BoardPlay play({}, 5);
    // The wait is longer than the 1.2 s after which a poor player sees the offer, so a missing
    // offer means it was refused and not that it was looked for too early.
    play.driver().stepSeconds(1.5);
    EXPECT_FALSE(play.grab().isFree);
    EXPECT_FALSE(freeTextShown(play));
}

// The player has no money, so a dino that appears here cannot have been bought. The saved count
// pays for it: platform 2 leaves the count at 1, and platform 1 takes it to 0.
TEST(FreeEgg, TheWheelsEggIsPlacedOnceOnTheFirstPlatform) {
    BoardPlay play({}, 0, {{keys::RewardedEggFromWhell, 1}});
    play.platform(2).BuyFreeEggFromCark();
    EXPECT_EQ(SavedPrefs::getInt(keys::RewardedEggFromWhell), 1) << "only platform 1 pays the wheel's egg";
    play.platform(1).BuyFreeEggFromCark();
    play.driver().stepFrames(2);
    EXPECT_NE(play.dinoOf(1), nullptr);
    EXPECT_EQ(SavedPrefs::getInt(keys::RewardedEggFromWhell), 0);
    // By now the saved count is 0 and the platform is occupied, so a repeated call must leave the
    // board with its one dino.
    play.platform(1).BuyFreeEggFromCark();
    EXPECT_EQ(play.dinoCount(), 1);
}

namespace {

// True when both platforms are in the asked state. With one open and one shut the answer is false
// for either argument, so passing false asks for both to be shut, not for at least one.
bool platformColliders(BoardPlay& play, bool enabled) {
    for (int id = 1; id <= 2; ++id)
        if (play.platformObject(id).getComponent<hl::BoxCollider>()->enabled() != enabled) return false;
    return true;
}

} // namespace

// Money is plentiful, so the guide's step and not the price decides what is sold. The first
// purchase moves step 0 to 1 and shuts both platforms, and the pick-up moves 1 to 2.
TEST(TutorialGates, TheFirstStepsBuyOneEggThenPickItUp) {
    BoardPlay play({.tutCount = 0}, 100);
    play.tapPlatform(1);
    EXPECT_EQ(play.grab().tutCount, 1);
    EXPECT_TRUE(platformColliders(play, false));
    play.tapPlatform(2);
    EXPECT_EQ(play.dinoCount(), 1) << "step 1 sells no second egg";

    play.pickUp(1);
    EXPECT_EQ(play.grab().tutCount, 2);
    EXPECT_TRUE(play.grab().selectedObject);
}

// Two purchases are wanted in a row: the first moves step 3 to 4 and leaves the platforms open for
// the second, which moves 4 to 5 and shuts them. Between the two, eggs can be neither picked up
// nor let go.
TEST(TutorialGates, StepsThreeAndFourIgnoreTheEggsAndCountPurchases) {
    BoardPlay play({.tutCount = 3}, 100);
    play.tapPlatform(1);
    EXPECT_EQ(play.grab().tutCount, 4);
    EXPECT_TRUE(platformColliders(play, true));
    play.pickUp(1);
    EXPECT_FALSE(play.grab().selectedObject) << "no pick-up at step 4";
    play.driver().release();

    // Even a dino carried into step 4 is neither dropped nor launched.
    play.grab().tutCount = 10;
    // Step 4 refuses pick-ups, so the egg is taken at step 10 and the step is put back to 4 before
    // the release. The release then reaches step 4 with an egg in hand, which play alone could not
    // bring about from that step.
    play.pickUp(1);
    play.grab().tutCount = 4;
    play.driver().release();
    EXPECT_TRUE(play.grab().selectedObject);

    play.grab().tutCount = 4;
    // The first egg is still held when this tap comes. The purchase counts all the same.
    play.tapPlatform(2);
    EXPECT_EQ(play.grab().tutCount, 5);
    EXPECT_TRUE(platformColliders(play, false));
}

// The egg is bought at step 10, while the platforms are open. Step 5 is then set up by hand, both
// the number and the shut colliders, in the state that the purchase at step 4 leaves behind.
TEST(TutorialGates, StepFiveOpensThePlatformsAgainOnPickUp) {
    BoardPlay play({.tutCount = 10}, 100);
    play.tapPlatform(1);
    play.grab().tutCount = 5;
    for (int id = 1; id <= 2; ++id)
        play.platformObject(id).getComponent<hl::BoxCollider>()->setEnabled(false);
    play.pickUp(1);
    EXPECT_EQ(play.grab().tutCount, 6);
    EXPECT_TRUE(platformColliders(play, true));
}

namespace {

// Runs one frame per event, so a touch that begins and one that ends are seen in separate frames
// and in the order they were pushed.
void push(BoardPlay& play, hl::PointerEvent::Kind kind, hl::Vec2 at) {
    play.world().input().push({kind, at.x, at.y, 0});
    play.driver().stepFrames(1);
}

} // namespace

TEST(InputModes, TouchModeFollowsTheFirstTouchAndIgnoresTheMouse) {
    using Kind = hl::PointerEvent::Kind;
    BoardPlay play({.simulatorView = true}, 100);
    play.world().input().simulateMouseWithTouches = false;
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 0) << "a mouse tap does nothing in touch mode";

    hl::Vec2 platform = play.screenOf(play.platformObject(1).position());
    push(play, Kind::TouchBegan, platform);
    push(play, Kind::TouchEnded, platform);
    play.driver().stepFrames(2);
    hl::SceneObject* egg = play.dinoOf(1);
    ASSERT_NE(egg, nullptr);

    play.pickUp(1);
    EXPECT_FALSE(play.grab().selectedObject) << "the mouse picks nothing up";
    play.driver().release();

    push(play, Kind::TouchBegan, play.screenOf(egg->position()));
    EXPECT_TRUE(play.grab().selectedObject);
    // Away from the launch point, so that the release drops the egg back.
    push(play, Kind::TouchMoved, play.screenOf({-6, 0, -2}));
    EXPECT_NEAR(egg->position().x, -6, 0.2f);
    push(play, Kind::TouchCancelled, play.screenOf({-6, 0, -2}));
    EXPECT_TRUE(play.grab().selectedObject) << "a cancelled touch keeps the egg carried";
    // The cancelled touch did not let the egg go, so it takes a new touch, begun and ended, to do
    // that. The egg then goes back to its slot and not to x -5, where the finger left it.
    push(play, Kind::TouchBegan, play.screenOf({-5, 0, -2}));
    push(play, Kind::TouchEnded, play.screenOf({-5, 0, -2}));
    EXPECT_FALSE(play.grab().selectedObject);
    EXPECT_EQ(egg->position(), hl::Vec3(slotX(1), kStandingY, kBoardZ));
}

TEST(InputModes, MouseModeIgnoresTouches) {
    using Kind = hl::PointerEvent::Kind;
    BoardPlay play({.simulatorView = false}, 100);
    // Keeps the pushed touches from counting as mouse input. Otherwise an egg bought by a touch
    // could come from the mouse path, and the test could not tell the two modes apart.
    play.world().input().simulateMouseWithTouches = false;
    hl::Vec2 platform = play.screenOf(play.platformObject(1).position());
    push(play, Kind::TouchBegan, platform);
    push(play, Kind::TouchEnded, platform);
    play.driver().stepFrames(2);
    EXPECT_EQ(play.dinoCount(), 0);
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 1);
}
