// The launch point's state as the player sees it: green, bright green under a carried egg,
// grey while the newest ally or the first enemy is near.
#include <gtest/gtest.h>

#include <optional>

#include "BoardPlay.h"
#include "battle/PathFollower.h"
#include "board/StartingPoint.h"
#include "platform/physics/Collider.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// `kGreen` is written into the start material by `SetUp`, while `kBright` and `kGrey` appear only
// in expectations and so have to match what the launch point itself puts there.
const hl::Color kGreen = hl::Color::bytes(50, 200, 69);
const hl::Color kBright = hl::Color::bytes(20, 229, 32);
const hl::Color kGrey = hl::Color::bytes(140, 140, 140);

struct LaunchPoint : ::testing::Test {
    BoardPlay play{{}, 100, {{keys::firstMergeKey(1), 1}, {keys::isUnlockedKey(1), 1}}};
    // `play` is already built when this runs. The colour is set by hand so that a test does not
    // start from whatever the material held before.
    void SetUp() override { boardMaterials().start->color = kGreen; }
    hl::Color color() const { return boardMaterials().start->color; }
    StartingPoint& point() { return *play.launchPoint().getComponent<StartingPoint>(); }
    // Both the flag and the collider have to be on. A false result therefore does not tell which
    // of the two is off.
    bool open() {
        return point().isAvailable && play.launchPoint().getComponent<hl::CapsuleCollider>()->enabled();
    }
    /// Holds a unit `distance` straight ahead of the launch point, as a fight holds it.
    void holdAt(hl::SceneObject& unit, float distance) {
        // The walker is paused before it is placed, or its own march could change the distance
        // during the next step. A unit without a `PathFollower` is simply placed.
        if (auto* walker = unit.getComponent<PathFollower>()) walker->isPaused = true;
        unit.setPosition(play.launchPoint().position() + hl::Vec3(0, 0, distance));
    }
    /// Launches the egg bought on platform `id` and lets it hatch.
    hl::SceneObject& launched(int id) {
        play.tapPlatform(id);
        // The pointer is taken while the egg still stands on its platform, because the launch
        // takes it away from there.
        hl::SceneObject* dino = play.dinoOf(id);
        play.launch(id);
        play.driver().stepSeconds(0.05); // the hatch, then a physics step
        return *dino;
    }
    // A bare object without a `PathFollower`, so it stays where it is put. It joins the back of
    // the list, which makes the first call on an empty list the "first enemy".
    hl::SceneObject& enemyAt(float distance) {
        hl::SceneObject& enemy = play.world().createObject("EnemyLV1");
        enemy.setPosition(play.launchPoint().position() + hl::Vec3(0, 0, distance));
        play.grab().trueListEnem.emplace_back(&enemy);
        return enemy;
    }
    void step() { play.driver().stepSeconds(0.04); }
};

} // namespace

TEST_F(LaunchPoint, TheNewestAllyKeepsItGreyUntilFortyUnitsAway) {
    hl::SceneObject& ally = launched(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(color(), kGrey);
    holdAt(ally, 39.9f);
    step();
    EXPECT_FALSE(open());
    EXPECT_EQ(color(), kGrey);
    // The limit belongs to the open side: 39.9 still blocks, exactly 40 does not.
    holdAt(ally, 40.f);
    step();
    EXPECT_TRUE(open());
    EXPECT_EQ(color(), kGreen);

    // A second launch: only the newest ally counts.
    hl::SceneObject& second = launched(2);
    // This second launch needed the first ally left at 40, since a grey point sends the egg back.
    holdAt(ally, 5.f);
    holdAt(second, 45.f);
    step();
    EXPECT_TRUE(open()) << "an earlier ally close by does not block";
    holdAt(second, 20.f);
    step();
    EXPECT_FALSE(open());
}

TEST_F(LaunchPoint, AnEggReleasedOnTheGreyPointGoesBack) {
    hl::SceneObject& ally = launched(1);
    holdAt(ally, 20.f);
    play.tapPlatform(2);
    hl::SceneObject* egg = play.dinoOf(2);
    play.launch(2);
    play.driver().stepFrames(2);
    EXPECT_EQ(play.dinoOf(2), egg);
    EXPECT_EQ(egg->position(), hl::Vec3(slotX(2), kStandingY, kBoardZ));
    // Still one ally: the refused egg must not have joined the list.
    EXPECT_EQ(play.grab().trueListCh.size(), 1u);
}

TEST_F(LaunchPoint, TheFirstEnemyBlocksWhileNearAndNotOnceGone) {
    struct Case {
        float first, second;
        bool removeFirst, destroyFirst;
        bool open;
    };
    // `open` is the state expected after the removal. With 30 and 20, erasing the first leaves 20
    // as the new first, so the point stays shut; with 30 and 60 it opens.
    const Case cases[] = {
        {30, 60, false, false, false}, {45, 10, false, false, true}, // only the first one counts
        {30, 60, true, false, true},   {30, 20, true, false, false}, {30, 60, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enemies at " << c.first << " and " << c.second);
        hl::SceneObject& first = enemyAt(c.first);
        enemyAt(c.second);
        step();
        EXPECT_EQ(open(), c.first >= 40);
        // Erasing only drops the list entry. The object stays in the world at its old distance and
        // must no longer block.
        if (c.removeFirst) play.grab().trueListEnem.erase(play.grab().trueListEnem.begin());
        if (c.destroyFirst) play.world().destroy(first);
        step();
        EXPECT_EQ(open(), c.open);
        EXPECT_EQ(color(), c.open ? kGreen : kGrey);
        // A destroyed enemy may still have an entry here, hence the check before destroying. The
        // step after the clear lets the point see an empty list before the next case.
        for (auto& enemy : play.grab().trueListEnem)
            if (enemy) play.world().destroy(*enemy);
        play.grab().trueListEnem.clear();
        step();
    }
}

TEST_F(LaunchPoint, ACarriedEggOverItLightsItUp) {
    play.tapPlatform(1);
    play.pickUp(1);
    play.hoverAt(play.launchPoint().position());
    EXPECT_EQ(color(), kBright);
    play.hoverAt({-8, 0, 0});
    EXPECT_EQ(color(), kGreen);
    play.hoverAt(play.launchPoint().position());
    // The colour is read straight after the release; `launched` lets another 0.05 s pass, after
    // which the new ally has turned the point grey.
    play.driver().release();
    EXPECT_EQ(color(), kGreen) << "the launch";
}
