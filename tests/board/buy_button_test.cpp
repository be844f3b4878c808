// The buy button: a level-1 egg on the first empty platform of the board's ordered list.
#include <gtest/gtest.h>

#include "BoardPlay.h"
#include "battle/PathFollower.h"
#include "board/BuyDino.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

BuyDino& buyDino(BoardPlay& play) {
    return *play.world().find(names::BuyDino)->getComponent<BuyDino>();
}
hl::Button& button(BoardPlay& play) {
    return *play.world().find(names::BuyDino)->getComponent<hl::Button>();
}
// The label is found as the button's first child, so this helper depends on the order of the
// button's children.
hl::Text& label(BoardPlay& play) {
    return *play.world().find(names::BuyDino)->child(0)->getComponent<hl::Text>();
}

} // namespace

// Each entry of ids belongs to the slot at its position, counted from 1. The listed slots show how
// the button orders platforms by ID and not by where they stand.
TEST(BuyButton, ListsOnePlatformPerIdInIdOrderAndFillsTheLowestFirst) {
    struct Case {
        std::vector<int> ids;
        std::vector<int> listedSlots; // slots in list order
    };
    // In the first case slot 1 has ID 3, slot 2 has ID 1 and slot 3 has ID 9. Sorted by ID that
    // gives slot 2, then slot 1. In the second case slot 3 has ID 1 and comes first, then slot 1
    // stands for ID 2 and slot 2 is left out.
    const Case cases[] = {
        {{3, 1, 9}, {2, 1}}, // 9 is no board ID
        {{2, 2, 1}, {3, 1}}, // the second platform with ID 2 drops out
        {{8, 7, 6, 5}, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first ID " << c.ids.front());
        BoardPlay play({.platforms = static_cast<int>(c.ids.size()), .platformIDs = c.ids}, 100);
        const auto& listed = buyDino(play)._Platforms;
        ASSERT_EQ(listed.size(), c.listedSlots.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i], &play.platformObject(c.listedSlots[i])) << "entry " << i;

        play.tapBuyButton();
        EXPECT_NE(play.dinoOf(c.listedSlots.front()), nullptr);
        EXPECT_EQ(play.dinoCount(), 1);
        // GetObj searches by ID and not by list position. The front ID always belongs to slot 1,
        // and that slot is listed in each case. ID 9 gives an empty result, both where a platform
        // carries it and where none does.
        EXPECT_EQ(BuyDino::GetObj(listed, c.ids.front()), &play.platformObject(1));
        EXPECT_FALSE(BuyDino::GetObj(listed, 9));
    }
}

// The money pays for three eggs at 7 each, but the board takes two. It goes from 21 to 14 to 7,
// and the third press still finds enough for an egg, so the lack of an empty platform is what
// stops it.
TEST(BuyButton, BuysALevelOneEggAsItsTemplateMadeIt) {
    // Lost levels and an upgraded platform change nothing for the button's egg.
    BoardPlay play({.buyPrice = 7}, 21, {{keys::LevelTekrar, 2}, {keys::PlatformUpgradeKey(1), 2}});
    EXPECT_EQ(label(play).text, "7$");
    play.tapBuyButton();
    hl::SceneObject* egg = play.dinoOf(1);
    ASSERT_NE(egg, nullptr);
    auto& numbers = *egg->getComponent<CharacterManager>();
    EXPECT_EQ(numbers._Level, 1);
    // Two lost levels would lift an attack of 10 to 20 under the creation rule, and the upgraded
    // platform would give a higher level on a tap. Level 1 and attack 10 show that neither is
    // applied on this path.
    EXPECT_EQ(numbers._Attack, 10);
    EXPECT_EQ(egg->position(), hl::Vec3(slotX(1), kStandingY, kBoardZ));
    EXPECT_FLOAT_EQ(play.money(), 14);
    EXPECT_FALSE(play.platform(1).isEmpty);
    EXPECT_TRUE(play.platformObject(1).child(0)->activeSelf()) << "the occupied marker";
    EXPECT_TRUE(play.grab().cntrl) << "cards can still be bought after a button egg";
    // The walker is already set to the battle path but switched off, so the egg stands on its
    // platform until a launch turns the walker on.
    auto& walker = *egg->getComponent<PathFollower>();
    EXPECT_TRUE(walker.battlePath);
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(play.haptics(), std::vector{hl::HapticPattern::MediumImpact});
    EXPECT_NE(play.world().find("CreateDinoVFX(Clone)"), nullptr);
    EXPECT_TRUE(play.world().find(names::CardOpen)->child(0)->activeSelf()) << "the first card shows once";
    EXPECT_EQ(SavedPrefs::getInt(keys::firstMergeKey(0)), 1);

    play.tapBuyButton();
    EXPECT_NE(play.dinoOf(2), nullptr) << "the next empty platform";
    EXPECT_FLOAT_EQ(play.money(), 7);
    play.tapBuyButton();
    EXPECT_FLOAT_EQ(play.money(), 7) << "no empty platform: no money taken";
    EXPECT_EQ(play.haptics().size(), 3u) << "but the press is felt";
    EXPECT_EQ(play.dinoCount(), 2);
}

// Money equal to the price is enough: at a price of 5, having 4 keeps the button shut and the
// label at alpha 87, while 5 opens it and gives 255. At step 1 even 50 does not open it.
TEST(BuyButton, ShowsWhetherTheEggCanBePaid) {
    struct Case {
        int tutCount;
        float money;
        bool interactable;
        int labelAlpha;
    };
    // The label starts in the short-money look; the pick-up step keeps it, and the button shut.
    const Case cases[] = {{10, 4, false, 87}, {10, 5, true, 255}, {1, 50, false, 87}, {2, 50, true, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.tutCount << ", money " << c.money);
        // The board starts without money, so the short-money look is in place first. A label at
        // 255 later must then come from the frame that follows the change in the store, not from
        // the way the scene was built.
        BoardPlay play({.tutCount = c.tutCount, .buyPrice = 5}, 0);
        play.driver().stepFrames(1);
        ASSERT_EQ(label(play).color, hl::Color::bytes(255, 255, 255, 87));
        play.driver().store().setFloat(keys::Money, c.money);
        play.driver().stepFrames(1);
        EXPECT_EQ(button(play).interactable, c.interactable);
        EXPECT_EQ(label(play).color, hl::Color::bytes(255, 255, 255, c.labelAlpha));
        play.tapBuyButton();
        EXPECT_EQ(play.dinoCount(), c.interactable ? 1 : 0);
    }
}

// A purchase adds one to the step at 0, 3 and 4. At 2 and 7 the egg is sold and the step stays.
// Step 1 is left out because the button is shut there.
TEST(BuyButton, MovesTheGuideOnAtItsBuyingSteps) {
    struct Case {
        int tutCount, next;
    };
    const Case cases[] = {{0, 1}, {3, 4}, {4, 5}, {2, 2}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.tutCount);
        BoardPlay play({.tutCount = c.tutCount}, 100);
        play.tapBuyButton();
        EXPECT_EQ(play.dinoCount(), 1);
        EXPECT_EQ(play.grab().tutCount, c.next);
    }
}
