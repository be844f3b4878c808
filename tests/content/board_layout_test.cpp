// Where the board stands: out of sight on the start screen, up once the level starts, its
// open platforms laid out by how many there are, and every holder spread out for upgrades.
#include <gtest/gtest.h>

#include "EconomyPlay.h"
#include <algorithm>

#include "board/CharacterManager.h"
#include "board/Platformss.h"
#include "content/looks/SlotLooks.h"
#include "content/scene/BoardLayout.h"

using namespace hatchline;
using namespace hatchline::testing;

// Compares the screen point of the platforms before and after play.start(). Screen y grows upward
// from the bottom edge, so a point below 0 or above screenHeight is off screen, and one under a
// third of the height is in the lower third.
TEST(BoardLayout, TheBoardIsOutOfSightOnTheStartScreenAndRisesWhenTheLevelStarts) {
    EconomyPlay play({.money = 100});
    const float screenHeight = static_cast<float>(play.world().screenHeight());
    std::string why;
    // An empty result also counts as out of sight, so the check passes either when no point is
    // found or when the point lies beyond the top or bottom edge.
    std::optional<hl::Vec2> before = play.game().screenPointOf(EconomyPlay::platformPath(1), &why);
    EXPECT_TRUE(!before || before->y < 0 || before->y > screenHeight) << "on screen";

    play.start();
    for (int index : {1, 2}) {
        std::optional<hl::Vec2> at = play.game().screenPointOf(EconomyPlay::platformPath(index), &why);
        ASSERT_TRUE(at) << why;
        EXPECT_GT(at->y, 0);
        EXPECT_LT(at->y, screenHeight / 3) << "in the lower third";
    }
    play.game().tapObject(EconomyPlay::platformPath(1));
    EXPECT_FALSE(play.holder(1).child(0)->getComponent<Platformss>()->isEmpty) << "takes taps";
}

// Slots in openSlots are numbered from the first one for sale, while holders 1 and 2 are open
// without being bought. Slot n is therefore holder n + 2: buying slot 4 alone opens holders 1, 2
// and 6.
TEST(BoardLayout, OpenPlatformsTakeTheLayoutOfTheirCountInPlatformOrder) {
    struct Case {
        std::vector<int> openSlots;
        std::vector<int> holders; // the open holders, in platformID order
    };
    for (const Case& c :
         {Case{{}, {1, 2}}, Case{{4}, {1, 2, 6}}, Case{{1, 2, 3}, {1, 2, 3, 4, 5}},
          Case{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}}, Case{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8}}}) {
        SCOPED_TRACE(std::to_string(c.holders.size()) + " open");
        EconomyPlay play({.money = 100, .openSlots = c.openSlots});
        play.start();
        const int open = static_cast<int>(c.holders.size());
        ASSERT_EQ(play.buy()._Platforms.size(), c.holders.size());
        // A full board of eight is expected at the basePos of prices(), while smaller counts use
        // the row centred for that many.
        const std::vector<hl::Vec3> expected = open == 8 ? play.prices().basePos : centredLayout(open);
        for (int i = 0; i < open; ++i) {
            hl::SceneObject& holder = play.holder(c.holders[static_cast<size_t>(i)]);
            EXPECT_EQ(play.buy()._Platforms[static_cast<size_t>(i)], holder.child(0));
            EXPECT_EQ(holder.localPosition(), expected[static_cast<size_t>(i)]) << holder.name;
        }
        // Checks all eight holders, so one that is wrongly left active fails just as one wrongly
        // hidden does.
        for (int index = 1; index <= 8; ++index)
            EXPECT_EQ(play.holder(index).activeInHierarchy(),
                      std::find(c.holders.begin(), c.holders.end(), index) != c.holders.end())
                << "holder " << index;
    }
}

// Slot 2 is holder 4, so holders 1, 2 and 4 are open and holder 4 stands third among them. That is
// why the closed layout is read at index 2 of centredLayout(3).
TEST(BoardLayout, TheUpgradeSceneSpreadsEveryHolderAndClosingLaysTheBoardOutAgain) {
    EconomyPlay play({.money = 100, .openSlots = {2}});
    play.start();
    play.game().tapObject(EconomyPlay::platformPath(4));
    play.game().stepFrames(1);
    hl::SceneObject* egg = play.world().findAllWithTag(tags::drag).at(0);
    ASSERT_EQ(egg->getComponent<CharacterManager>()->currentPlatform, play.holder(4).child(0));

    play.toggleUpgradeScene();
    // slotPosition counts from 0 and holders from 1. All eight are checked here, including the
    // five that are not open.
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(play.holder(index).localPosition(), board_layout::slotPosition(index - 1)) << index;

    play.toggleUpgradeScene();
    EXPECT_EQ(play.holder(4).localPosition(), centredLayout(3)[2]);
    EXPECT_TRUE(egg->activeSelf());
    EXPECT_LT(hl::distance(egg->position(), play.holder(4).findChild(children::Dinosaurs)->position()), 1e-4f)
        << "the egg stands on its moved platform";
}
