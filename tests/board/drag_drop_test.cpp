// Drag and drop as the player does it: pick an egg up, carry it over the board, and let it go
// on the launch point or anywhere else.
#include <gtest/gtest.h>

#include <memory>

#include "BoardPlay.h"
#include "battle/Attack.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "board/CollisionControl.h"
#include "board/StartingPoint.h"
#include "core/DinoLayout.h"
#include "platform/anim/Animator.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"

using namespace hatchline;
using namespace hatchline::testing;
namespace layout = hatchline::dino_layout;

namespace {

// Goes through the current world, so it can be used only while a board is alive.
int layer(const char* name) {
    return hl::World::current().layers().nameToLayer(name);
}

// Lists the patterns in the order they were played since the recorder was last cleared, so tests
// can check both the count and the sequence.
std::vector<hl::HapticPattern> haptics() {
    std::vector<hl::HapticPattern> out;
    for (const auto& play : hl::services().recordingHaptics()->plays())
        out.push_back(play.pattern);
    return out;
}

bool laneOn(hl::SceneObject& dino, int index) {
    return dino.child(index)->getComponent<SiraControl>()->enabled();
}

// The egg pointer belongs to the board held in game, and restart replaces both together. A pointer
// to anything on the old board must not be kept across a restart.
struct DragDrop : ::testing::Test {
    std::unique_ptr<BoardPlay> game;
    hl::SceneObject* egg = nullptr;
    void SetUp() override { restart(); }
    /// A fresh board with one egg bought on platform 1.
    void restart(BoardSetup setup = {}, std::initializer_list<std::pair<std::string, int>> saved = {}) {
        // The old board is destroyed before the new one is built. Assigning directly would build
        // the new board while the old one still existed, with two worlds alive at once.
        game.reset();
        game = std::make_unique<BoardPlay>(setup, 100, saved);
        game->tapPlatform(1);
        egg = game->dinoOf(1);
        ASSERT_NE(egg, nullptr);
        // Buying the egg already gave feedback, so the record is cleared and the tests count from
        // the pick-up on. The colour is reset so that the green of an earlier launch cannot pass
        // for a new one.
        hl::services().recordingHaptics()->clear();
        boardMaterials().start->color = hl::Color::white();
    }
    BoardPlay& play() { return *game; }
    hl::SceneObject& launchPoint() { return *play().world().findWithTag(tags::StartPoint); }
    /// Carries the egg to the upper part of the screen, puts the launch point `distance` away
    /// from where it hangs, and lets go.
    void releaseAtDistance(float distance) {
        play().pickUp(1);
        play().moveTo({-2, 0, 2});
        // Round numbers, so that the distance is exact; the release frame reads the egg's
        // place before it carries it again.
        egg->setPosition({-2, 0.25f, 2});
        // The two points differ along z alone, so their distance is exactly the given number and
        // the limit of 10 can be tested on the spot.
        launchPoint().setPosition({-2, 0.25f, 2 + distance});
        play().driver().release();
    }
    // Compares exactly and without a tolerance: an egg put back must have the very position it was
    // bought at, not one close to it.
    bool atItsPlace() const { return egg->position() == hl::Vec3(slotX(1), kStandingY, kBoardZ); }
};

} // namespace

TEST_F(DragDrop, PickingUpLiftsTheEggOutOfTheBoardsRules) {
    play().pickUp(1);
    EXPECT_EQ(play().grab().selectedObject, egg);
    EXPECT_EQ(haptics(), std::vector{hl::HapticPattern::LightImpact});
    // The standing position is noted at the pick-up, before the egg starts to follow the pointer.
    // It is the same place the egg returns to when it is let go away from the launch point.
    EXPECT_EQ(play().grab().tempPos, hl::Vec3(slotX(1), kStandingY, kBoardZ));
    EXPECT_EQ(egg->layer(), layer(layers::Hold));
    EXPECT_EQ(egg->child(layout::kFrontTrigger)->layer(), layer(layers::Hold));
    EXPECT_EQ(egg->child(layout::kRearTrigger)->layer(), layer(layers::Hold));
    EXPECT_EQ(layout::model(*egg)->child(layout::kRig)->child(0)->layer(), layer(layers::Hold))
        << "the whole rig";
    EXPECT_EQ(layout::model(*egg)->layer(), hl::Layers::kDefault) << "the model itself keeps its layer";
    EXPECT_FALSE(layout::model(*egg)->getComponent<hl::Animator>()->enabled());
    EXPECT_FALSE(layout::model(*egg)->getComponent<CollisionControl>()->enabled());
    EXPECT_FALSE(laneOn(*egg, layout::kFrontTrigger));
    EXPECT_FALSE(laneOn(*egg, layout::kRearTrigger));

    // The press lands on the egg that is already in hand. The feedback count stays at 1, so a
    // press while carrying does not start a second pick-up.
    play().driver().press(play().screenOf(egg->position()));
    EXPECT_EQ(haptics().size(), 1u) << "a second press while carrying picks nothing up";
}

// Two refusals are checked: a press on a spot without an egg, and a press on an egg whose Attack
// is marked as busy. The record was cleared after the purchase, so it must still be empty at the
// end.
TEST_F(DragDrop, PressesThatFindNoFreeEggAreIgnoredWithoutFeedback) {
    play().driver().press(play().screenOf({0, 0, 0}));
    play().driver().release();
    layout::model(*egg)->getComponent<Attack>()->cnt = true;
    play().pickUp(1);
    EXPECT_FALSE(play().grab().selectedObject) << "a dino in a fight stays put";
    play().driver().release();
    EXPECT_TRUE(haptics().empty());
}

TEST_F(DragDrop, TheCarryHeightFollowsTheScreenZone) {
    play().pickUp(1);
    struct Case {
        hl::Vec3 pointer;
        float height;
    };
    // The board row lies in the lower 40 % of the screen, the launch point above it.
    const Case cases[] = {{{2, 0, kLaunchZ}, 0.25f}, {{3, 0, kBoardZ + 1}, kStandingY}, {{-4, 0, 0}, 0.25f}};
    // The pointer goes from the upper zone to the lower one and back up, so the height has to be
    // worked out anew on each move and in both directions. It must not stick at the value of the
    // first zone.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pointer over z " << c.pointer.z);
        play().moveTo(c.pointer);
        EXPECT_FLOAT_EQ(egg->position().y, c.height);
        EXPECT_NEAR(egg->position().x, c.pointer.x, 0.2f);
        EXPECT_NEAR(egg->position().z, c.pointer.z, 0.5f);
    }
}

// Platform 2 is empty and right under the egg, yet it does not take it. The egg goes back to slot
// 1 and platform 2 stays free for a purchase.
TEST_F(DragDrop, LettingGoAwayFromTheLaunchPointPutsTheEggBackWhereItStood) {
    play().pickUp(1);
    play().moveTo(play().platformObject(2).position()); // over the empty platform
    play().driver().release();
    EXPECT_FALSE(play().grab().selectedObject);
    EXPECT_TRUE(atItsPlace());
    EXPECT_EQ(play().dinoOf(1), egg) << "dinos never move between platforms";
    EXPECT_TRUE(play().platform(2).isEmpty);
    EXPECT_EQ(haptics(), (std::vector{hl::HapticPattern::LightImpact, hl::HapticPattern::LightImpact}));
    EXPECT_EQ(egg->layer(), hl::Layers::kDefault);
    EXPECT_EQ(layout::model(*egg)->child(layout::kRig)->child(0)->layer(), hl::Layers::kDefault);
    // The triggers go back to the Raycast layer, while the egg and its rig return to the default
    // one. Resetting the whole hierarchy to a single layer would break this.
    EXPECT_EQ(egg->child(layout::kFrontTrigger)->layer(), layer(layers::Raycast));
    EXPECT_EQ(egg->child(layout::kRearTrigger)->layer(), layer(layers::Raycast));
    EXPECT_TRUE(layout::model(*egg)->getComponent<hl::Animator>()->enabled());
    EXPECT_TRUE(laneOn(*egg, layout::kFrontTrigger));
    EXPECT_FALSE(laneOn(*egg, layout::kRearTrigger)) << "only the front lane trigger comes back";

    auto& merge = *layout::model(*egg)->getComponent<CollisionControl>();
    // Merging comes back with a delay: still off after 0.45 s, on again by 0.55 s. The egg is
    // therefore back in its slot for a while before it can merge.
    play().driver().stepSeconds(0.45);
    EXPECT_FALSE(merge.enabled());
    play().driver().stepSeconds(0.1);
    EXPECT_TRUE(merge.enabled());
}

TEST_F(DragDrop, AnEggThatTouchedItsTwinStaysWhereItWasLetGo) {
    layout::model(*egg)->getComponent<CollisionControl>()->onTrigger = true;
    play().pickUp(1);
    play().moveTo(play().platformObject(2).position());
    // Read before the release, because the release is what could move the egg. The carried
    // position is then compared with the one after letting go.
    hl::Vec3 held = egg->position();
    play().driver().release();
    EXPECT_EQ(egg->position(), held);
}

// The limit itself counts as near: 10 launches and 10.5 does not. At distance 0 the egg still
// returns when the point is taken or when the guide is at step 6, so being near is needed but not
// enough.
TEST_F(DragDrop, ReleaseWithinTenUnitsOfAnAvailableLaunchPointLaunches) {
    struct Case {
        float distance;
        bool available;
        int tutCount;
        bool launches;
    };
    const Case cases[] = {
        {10.f, true, 10, true},  {10.5f, true, 10, false}, {0.f, true, 10, true},
        {0.f, false, 10, false}, {0.f, true, 6, false}, // step 6 asks for a merge first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance << ", available " << c.available
                                          << ", step " << c.tutCount);
        // A launched egg has left its slot, so each case starts on a new board. The step and the
        // availability are set after the restart, since it replaces the objects that hold them.
        restart();
        play().grab().tutCount = c.tutCount;
        launchPoint().getComponent<StartingPoint>()->isAvailable = c.available;
        releaseAtDistance(c.distance);
        EXPECT_FALSE(play().grab().selectedObject);
        // Each case has one of two outcomes. A launch moves the egg off its slot, gives the
        // stronger feedback, colours the start green and saves the key for level 1. A return
        // leaves the colour and the key alone.
        EXPECT_EQ(atItsPlace(), !c.launches);
        EXPECT_EQ(haptics().back(),
                  c.launches ? hl::HapticPattern::MediumImpact : hl::HapticPattern::LightImpact);
        EXPECT_EQ(boardMaterials().start->color == hl::Color::bytes(50, 200, 69), c.launches);
        EXPECT_EQ(SavedPrefs::getInt(keys::firstMergeKey(1)), c.launches ? 1 : 0);
    }
}

TEST_F(DragDrop, TheFirstLaunchOfALevelRevealsAndUnlocksItsCard) {
    // The saved keys use the level itself, while the children of the reveal and card lists count
    // from 0. Level 3 is therefore key 3 but child 2, and child 1 is the card of level 2, which
    // must stay face down.
    restart({}, {{keys::PlatformUpgradeKey(1), 2}}); // a level-3 egg
    releaseAtDistance(0);
    hl::World& world = play().world();
    hl::SceneObject& reveals = *world.find(names::CardOpen);
    EXPECT_TRUE(reveals.child(2)->activeSelf());
    EXPECT_FALSE(reveals.child(0)->activeSelf());
    EXPECT_EQ(reveals.child(2)->getComponent<hl::Animator>()->currentStateName(), "CardAnims");
    EXPECT_EQ(SavedPrefs::getInt(keys::firstMergeKey(3)), 1);
    EXPECT_EQ(SavedPrefs::getInt(keys::isUnlockedKey(3)), 1);
    hl::SceneObject& cards = *world.find(names::CardPanel)->child(0)->child(0)->child(0);
    EXPECT_FALSE(cards.child(2)->findChild(children::CardBack)->activeSelf());
    EXPECT_TRUE(cards.child(1)->findChild(children::CardBack)->activeSelf());
    EXPECT_TRUE(world.find(names::CardButton)->child(1)->activeSelf()) << "the new-card badge";

    EXPECT_TRUE(play().grab().isCardFlip);
    // The slow motion is looked at one frame after the release, when the reveal has had a frame to
    // set the time scale.
    play().driver().stepFrames(1);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.2f);
    // 2.75 s of real time, whatever the time scale.
    play().driver().stepFrames(162);
    // At 60 frames a second the 163 frames since the release make about 2.72 s, so the card is
    // still up. Six more bring it to about 2.82 s, past the end. In scaled time at 0.2 the card
    // would last far longer.
    EXPECT_TRUE(play().grab().isCardFlip);
    play().driver().stepFrames(6);
    EXPECT_FALSE(play().grab().isCardFlip);
    EXPECT_FALSE(reveals.child(2)->activeSelf());
}

TEST_F(DragDrop, ALaterLaunchOfTheSameLevelShowsNoCard) {
    // Both keys are saved as if level 1 had been launched before. The egg still launches, so what
    // is missing afterwards is the reveal and the badge, not the launch.
    restart({}, {{keys::firstMergeKey(1), 1}, {keys::isUnlockedKey(1), 1}});
    releaseAtDistance(0);
    EXPECT_FALSE(atItsPlace());
    EXPECT_FALSE(play().grab().isCardFlip);
    EXPECT_FALSE(play().world().find(names::CardOpen)->child(0)->activeSelf());
    EXPECT_FALSE(play().world().find(names::CardButton)->child(1)->activeSelf());
}

TEST_F(DragDrop, InputWaitsForPlay) {
    // The egg is there and free to take, so the inactive game is the one reason why the pick-up is
    // refused.
    play().grab().isGameActive = false;
    play().pickUp(1);
    EXPECT_FALSE(play().grab().selectedObject);
}
