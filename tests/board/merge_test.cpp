// Merging as the player does it: lay an egg on a resting egg of its level, or pass over it.
#include <gtest/gtest.h>

#include <memory>

#include "BoardPlay.h"
#include "board/CollisionControl.h"
#include "core/DinoLayout.h"

using namespace hatchline;
using namespace hatchline::testing;
namespace layout = hatchline::dino_layout;

namespace {

/// A board with an egg of `level1` on platform 1 and one of `level2` on platform 2.
std::unique_ptr<BoardPlay> eggsOf(int level1, int level2, BoardSetup setup = {},
                                  std::vector<std::pair<std::string, int>> saved = {}) {
    // There must be a template for both requested levels. A caller that wants a merge to succeed
    // asks for one more, as with two level 3 eggs and 4 templates.
    setup.templates = std::max({setup.templates, level1, level2});
    // One equal price per template, so an egg costs 5 whatever its level and the 1000 of money
    // covers both.
    setup.eggPrices.assign(static_cast<std::size_t>(setup.templates), 5);
    // The stored platform level counts from zero: an egg of level 3 needs a saved 2. The values go
    // in before the board is built.
    saved.emplace_back(keys::PlatformUpgradeKey(1), level1 - 1);
    saved.emplace_back(keys::PlatformUpgradeKey(2), level2 - 1);
    auto game = std::make_unique<BoardPlay>(setup, 1000, saved);
    game->tapPlatform(1);
    game->tapPlatform(2);
    // Drops what was recorded while buying, so the tests see only the feedback of the merge
    // itself.
    hl::services().recordingHaptics()->clear();
    return game;
}

// The dino must exist and carry a `CharacterManager`; neither is checked here.
CharacterManager& numbers(hl::SceneObject* dino) {
    return *dino->getComponent<CharacterManager>();
}

hl::Vec3 standingPointOf(int id) {
    return {slotX(id), kStandingY, kBoardZ};
}

} // namespace

TEST(Merge, TwoLevelThreeEggsLaidTogetherBecomeOneLevelFourOnTheRestingPlatform) {
    auto game = eggsOf(3, 3, {.templates = 4});
    BoardPlay& play = *game;
    // Platform 2's egg is the carried one and platform 1's the resting one, so the result has to
    // appear on 1 and free 2.
    play.dropOnto(2, 1);
    play.driver().stepFrames(3);

    EXPECT_EQ(play.dinoCount(), 1);
    hl::SceneObject* merged = play.dinoOf(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name, "LV4");
    EXPECT_EQ(merged->tag, tags::drag);
    // The index counts from zero, so level 4 has index 3.
    EXPECT_EQ(numbers(merged)._Index, 3);
    EXPECT_EQ(numbers(merged)._Attack, 40) << "the template's values, no raise without lost levels";
    EXPECT_EQ(merged->position(), standingPointOf(1));
    EXPECT_FALSE(play.platform(1).isEmpty);
    EXPECT_TRUE(play.platform(2).isEmpty) << "the carried egg's platform is free";
    EXPECT_EQ(play.dinoOf(2), nullptr);
    EXPECT_FALSE(play.grab().selectedObject);
    EXPECT_EQ(play.haptics().back(), hl::HapticPattern::MediumImpact);
    hl::SceneObject* burst = play.world().find("MergeVFX(Clone)");
    ASSERT_NE(burst, nullptr);
    // The burst appears 4 units above the standing point. It is present after three frames and has
    // to be gone 1.05 s later.
    EXPECT_EQ(burst->position(), standingPointOf(1) + hl::Vec3(0, 4, 0));
    play.driver().stepSeconds(1.05);
    EXPECT_EQ(play.world().find("MergeVFX(Clone)"), nullptr);

    play.tapPlatform(2);
    EXPECT_EQ(play.dinoCount(), 2) << "a new egg can be bought on the freed platform";
}

TEST(Merge, TheMergedDinoStartsFromItsTemplateAndMovesTheGuideOn) {
    // One lost level: the bought eggs are raised, and so is the merged dino, from its template.
    auto game = eggsOf(3, 3, {.tutCount = 6, .templates = 4}, {{keys::LevelTekrar, 1}});
    BoardPlay& play = *game;
    ASSERT_EQ(numbers(play.dinoOf(1))._Attack, 42);
    play.dropOnto(2, 1);
    play.driver().stepFrames(3);
    ASSERT_EQ(play.dinoCount(), 1);
    // The template attack of level 4 is 40, as the test above shows, and 40 × 1.4 = 56. Adding up
    // the two raised eggs would give 42 + 42 = 84 instead.
    EXPECT_EQ(numbers(play.dinoOf(1))._Attack, 56);
    EXPECT_EQ(numbers(play.dinoOf(1))._Health, 560);
    // The guide started at 6 in the setup, and one merge moves it on by exactly one step.
    EXPECT_EQ(play.grab().tutCount, 7);
}

TEST(Merge, PassingOverATwinMergesWhileCarriedAndTheNextReleaseDoesNothing) {
    auto game = eggsOf(2, 2);
    BoardPlay& play = *game;
    play.pickUp(2);
    // Contact alone leaves both eggs in place; the merge follows when the carried egg moves off
    // its twin, with no release needed.
    play.hoverAt(play.dinoOf(1)->position());
    EXPECT_EQ(play.dinoCount(), 2) << "touching is not yet merging";
    play.hoverAt({4, 0, 0}); // out again, in the upper part of the screen
    EXPECT_EQ(play.dinoCount(), 1);
    EXPECT_FALSE(play.grab().selectedObject) << "the carry ends with the merge";
    EXPECT_EQ(play.dinoOf(1)->name, "LV3");
    EXPECT_TRUE(play.platform(2).isEmpty);

    // The count is taken after the merge has given its own feedback, so any growth would come from
    // the release, which has nothing left to drop.
    std::size_t feedback = play.haptics().size();
    play.driver().release();
    play.driver().stepFrames(2);
    EXPECT_EQ(play.haptics().size(), feedback);
    EXPECT_EQ(play.dinoCount(), 1);
}

TEST(Merge, EggsThatCannotMergeGoBackToTheirPlaces) {
    struct Case {
        int level1, level2;
        const char* why;
    };
    // In the second case the setup has templates up to level 12, and two equal eggs still have to
    // stay apart.
    const Case cases[] = {{1, 2, "different levels"}, {12, 12, "the highest level never merges"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto game = eggsOf(c.level1, c.level2);
        BoardPlay& play = *game;
        hl::SceneObject* carried = play.dinoOf(2);
        play.dropOnto(2, 1);
        // A full second, so that the egg is back at rest before its position is compared exactly.
        play.driver().stepSeconds(1);
        EXPECT_EQ(play.dinoCount(), 2);
        EXPECT_EQ(play.dinoOf(2), carried);
        EXPECT_EQ(carried->position(), standingPointOf(2));
        // The flag sits on the model child, not on the dino's root. It has to be off again before
        // the egg is picked up for the second half of the case.
        EXPECT_FALSE(layout::model(*carried)->getComponent<CollisionControl>()->onTrigger);

        // Passing over and out again does nothing either.
        play.pickUp(2);
        play.hoverAt(play.dinoOf(1)->position());
        play.hoverAt({4, 0, 0});
        EXPECT_EQ(play.dinoCount(), 2);
        // Without a merge the carry goes on, unlike in the twin test, where the selection is
        // emptied.
        EXPECT_EQ(play.grab().selectedObject, carried);
    }
}

TEST(Merge, EveryDinoOnTheBoardMarksItsLevelsCardKey) {
    auto game = eggsOf(2, 3);
    BoardPlay& play = *game;
    // One frame is enough for the eggs on the board to store their keys. Level 1 has no egg here
    // and no saved key, so its key must stay absent.
    play.driver().stepFrames(1);
    EXPECT_TRUE(play.driver().store().hasKey(keys::firstMergeKey(2)));
    EXPECT_TRUE(play.driver().store().hasKey(keys::firstMergeKey(3)));
    EXPECT_FALSE(play.driver().store().hasKey(keys::firstMergeKey(1)));
}
