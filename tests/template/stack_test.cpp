// The collect-and-throw stack: pieces the player runs into join a swaying chain ahead of it,
// each paying one pickup; obstacles and doors throw pieces off or delete them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "StackScene.h"
#include "flow/MoneyManager.h"
#include "platform/physics/Collider.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/Services.h"
#include "template/PlatformManager.h"
#include "template/StackObstacle.h"

namespace hatchline::testing {
namespace {

using Names = std::vector<std::string>;

// Drives the chain through collecting, inserting, swaying, throwing, deleting and obstacles, and
// reads the result from object names, tags, positions and recorded haptics. Most tests start from
// collectFour, which runs the player into four pieces, stops it and waits for the pulses to fade,
// so that later changes come from the tested call alone. Chain order is checked straight after an
// operation, while removed objects are looked up after at least one more frame. Lookups by name
// throw when the object is missing, so a broken scene stops the test with a clear message.
hl::SceneObject& obj(GameDriver& game, const std::string& name) {
    hl::SceneObject* found = game.world().find(name);
    if (!found) throw std::runtime_error(name + " not found");
    return *found;
}

PlatformManager& piece(GameDriver& game, const std::string& name) {
    return *obj(game, name).getComponent<PlatformManager>();
}

// Counts over everything recorded so far, so tests take a number before the action and compare the
// difference.
int plays(hl::HapticPattern pattern) {
    int count = 0;
    for (const hl::HapticPlay& play : hl::services().recordingHaptics()->plays())
        count += play.pattern == pattern;
    return count;
}

// A full chain of player + 4 pieces, at rest once every pulse has faded.
void collectFour(GameDriver& game) {
    game.loadScene(0);
    // The count of five includes the player, which is the first chain entry.
    runUntilChainHas(game, 5);
    // Stopping the run keeps the chain in place, so positions read later can be compared directly.
    setRunSpeed(game, 0);
    game.stepSeconds(0.5);
}

const std::vector<float> kFourPieces{3, 8, 13, 18};

// Stops at three pieces first and lets their pulses fade, so the haptic and the swelling measured
// afterwards belong to the fourth piece.
TEST(Stack, ACollectedPieceJoinsTheEndWithItsLagAPickupAndAPulseFromTheFarEnd) {
    GameDriver game({stackScene(kFourPieces)});
    game.loadScene(0);
    runUntilChainHas(game, 4);
    game.stepSeconds(0.5);
    const int selections = plays(hl::HapticPattern::Selection);

    runUntilChainHas(game, 5);
    EXPECT_EQ(chainNames(game), (Names{"Player", "Piece1", "Piece2", "Piece3", "Piece4"}));
    EXPECT_EQ(obj(game, "Piece4").tag, "Untagged");
    EXPECT_TRUE(piece(game, "Piece4").enabled());
    // The lag is 0.05 s times the place in the chain: 0.05 for Piece1 up to 0.2 for Piece4.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FLOAT_EQ(piece(game, "Piece" + std::to_string(i)).movementTime, static_cast<float>(i) * 0.05f);
    EXPECT_EQ(plays(hl::HapticPattern::Selection), selections + 1);

    // The pulse, frame by frame: when each entry first swells and how far.
    const Names pulsed{"Piece4", "Piece3", "Piece2", "Piece1", "PlayerRoot"};
    std::map<std::string, int> firstSwell;
    std::map<std::string, float> peak;
    for (int frame = 0; frame < 30; ++frame) {
        for (const std::string& name : pulsed) {
            const float scale = obj(game, name).localScale().x;
            // The small margin above 1 ignores rounding, and only the first frame over it is
            // stored, since a later one would spoil the order check.
            if (scale > 1.001f && !firstSwell.count(name)) firstSwell[name] = frame;
            peak[name] = std::max(peak[name], scale);
        }
        game.stepFrames(1);
    }
    for (size_t i = 1; i < pulsed.size(); ++i) {
        // Asserted before the map is indexed, because indexing a missing name would insert frame 0
        // and look like an early swell.
        ASSERT_TRUE(firstSwell.count(pulsed[i])) << pulsed[i] << " never swelled";
        EXPECT_LT(firstSwell[pulsed[i - 1]], firstSwell[pulsed[i]]) << "from the far end towards the player";
    }
    for (const char* name : {"Piece1", "Piece2", "Piece3", "Piece4"})
        EXPECT_LE(peak[name], 1.5f);
    EXPECT_LE(peak["PlayerRoot"], 1.2f) << "the player's parent swells less";
    for (const std::string& name : pulsed)
        EXPECT_FLOAT_EQ(obj(game, name).localScale().x, 1) << name;

    EXPECT_FLOAT_EQ(game.world().findObjectOfType<MoneyManager>()->moneyCount, 4) << "one pickup a piece";
    // Each piece rides one unit ahead of the one before it.
    for (int i = 1; i <= 4; ++i) {
        const std::string before = i == 1 ? "Player" : "Piece" + std::to_string(i - 1);
        EXPECT_NEAR(obj(game, "Piece" + std::to_string(i)).position().z - obj(game, before).position().z, 1,
                    1e-4f);
    }
}

// A new piece goes in behind the member it touched rather than at the end, and those further along
// move up one place. Extra takes place 2 with a lag of 0.1, and Piece2 goes from 0.1 to 0.15.
TEST(Stack, APieceTouchedByAMiddleMemberIsInsertedAfterItAndItsFormerSuccessorFollowsTheNewPiece) {
    GameDriver game({stackScene({3, 8})});
    game.loadScene(0);
    runUntilChainHas(game, 3);
    setRunSpeed(game, 0);
    game.stepSeconds(0.5);
    // Beside Piece1 only: clear of the player and of Piece2.
    const hl::Vec3 first = obj(game, "Piece1").position();
    addPiece(game.world(), "Extra", first + hl::Vec3{0.9f, 0, -0.1f});
    game.stepFrames(3);
    EXPECT_EQ(chainNames(game), (Names{"Player", "Piece1", "Extra", "Piece2"}));
    // Its distance ahead is corrected within these few frames, while the 0.9 sideways offset is
    // left to ease away over the next two seconds.
    EXPECT_NEAR(obj(game, "Extra").position().z, first.z + 1, 1e-4f);
    EXPECT_NEAR(obj(game, "Piece2").position().z, first.z + 2, 1e-4f) << "Piece2 now follows Extra";
    EXPECT_FLOAT_EQ(piece(game, "Extra").movementTime, 0.1f);
    EXPECT_FLOAT_EQ(piece(game, "Piece2").movementTime, 0.15f);
    game.stepSeconds(2);
    EXPECT_NEAR(obj(game, "Extra").position().x, 0, 0.01f) << "it sways in behind the player";
}

TEST(Stack, PiecesSwayAfterThePlayerWithALagThatGrowsAlongTheChain) {
    GameDriver game({stackScene(kFourPieces)});
    collectFour(game);
    // Moves the player's parent sideways in one jump, so that what the pieces show after 0.1 s is
    // their lag alone.
    obj(game, "PlayerRoot").translate({2, 0, 0});
    game.stepSeconds(0.1);
    float previous = 2;
    for (int i = 1; i <= 4; ++i) {
        const float x = obj(game, "Piece" + std::to_string(i)).position().x;
        EXPECT_LT(x, previous) << "Piece" << i << " lags more than the one before it";
        EXPECT_GT(x, 0);
        previous = x;
    }
    // Two seconds is ten times the longest lag of 0.2 s, enough for the whole chain to close in on
    // x = 2.
    game.stepSeconds(2);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(obj(game, "Piece" + std::to_string(i)).position().x, 2, 1e-3f);
}

TEST(Stack, ThrowingFromTheMiddleThrowsThatPieceAndTheRestAheadToLandAndBeCollectedAgain) {
    GameDriver game({stackScene(kFourPieces)});
    collectFour(game);
    const int rigid = plays(hl::HapticPattern::RigidImpact);
    // Copied before the throw, because the landing distance is measured from where each piece was
    // in the chain.
    std::map<std::string, hl::Vec3> before;
    for (const char* name : {"Piece2", "Piece3", "Piece4"})
        before[name] = obj(game, name).position();

    piece(game, "Piece2").ThrowPlatforms();
    EXPECT_EQ(chainNames(game), (Names{"Player", "Piece1"}));
    // Three pieces leave the chain, Piece2 included, and each plays its own haptic.
    EXPECT_EQ(plays(hl::HapticPattern::RigidImpact), rigid + 3);
    game.stepSeconds(0.12); // the top of the first of two hops
    for (const auto& [name, from] : before) {
        EXPECT_EQ(obj(game, name).tag, "Platform");
        EXPECT_FALSE(piece(game, name).enabled());
        // With its collider off a piece can't be touched, so it can't be collected again until it
        // lands.
        EXPECT_FALSE(obj(game, name).getComponent<hl::Collider>()->enabled()) << name << " is off in flight";
        EXPECT_GT(obj(game, name).position().y, from.y) << name << " is in the air";
    }
    // Brings the time since the throw to 0.57 s, when both hops are over.
    game.stepSeconds(0.45);
    for (const auto& [name, from] : before) {
        const hl::Vec3 at = obj(game, name).position();
        EXPECT_TRUE(obj(game, name).getComponent<hl::Collider>()->enabled()) << name << " landed";
        // The landing spot is checked by its limits instead of one fixed value: a whole x from -5
        // to 5, and a whole number of units from 7 to 14 ahead of the starting point.
        EXPECT_EQ(at.x, std::round(at.x));
        EXPECT_GE(at.x, -5);
        EXPECT_LE(at.x, 5);
        const float ahead = at.z - from.z;
        EXPECT_NEAR(ahead, std::round(ahead), 1e-4f);
        EXPECT_GE(ahead, 7 - 1e-4f);
        EXPECT_LE(ahead, 14 + 1e-4f);
        EXPECT_NEAR(at.y, from.y, 1e-4f);
    }

    // Steered into line with a landed piece, the player collects it again.
    obj(game, "PlayerRoot")
        .setPosition({obj(game, "Piece4").position().x, 0, obj(game, "PlayerRoot").position().z});
    setRunSpeed(game, kRunSpeed);
    // Joining the chain changes the tag to Untagged, which ends the loop. The limit of 600 frames
    // makes a missed piece fail the check below instead of running forever.
    for (int frame = 0; frame < 600 && obj(game, "Piece4").tag != "Untagged"; ++frame)
        game.stepFrames(1);
    const Names chain = chainNames(game);
    EXPECT_NE(std::find(chain.begin(), chain.end(), "Piece4"), chain.end());
}

// Differs from ThrowPlatforms in what happens to the piece it is called on: Piece2 is destroyed
// and only Piece3 and Piece4 are thrown. The chain is already shortened when the call returns, but
// the object is looked up a frame later.
TEST(Stack, TheMoneyDoorThrowsThePiecesAfterItsPieceAndDestroysIt) {
    GameDriver game({stackScene(kFourPieces)});
    collectFour(game);
    piece(game, "Piece2").ThrowPlatformsForMoneyDoor();
    EXPECT_EQ(chainNames(game), (Names{"Player", "Piece1"}));
    game.stepFrames(1);
    EXPECT_EQ(game.world().find("Piece2"), nullptr);
    EXPECT_EQ(obj(game, "Piece3").tag, "Platform");
    EXPECT_EQ(obj(game, "Piece4").tag, "Platform");
}

// The head of the chain is an exception to both calls. Aimed at a piece, they throw or destroy
// that piece too, but here the player keeps its tag and its place.
TEST(Stack, ThrowsAimedAtThePlayerThrowEveryPieceAndKeepThePlayer) {
    for (const bool moneyDoor : {false, true}) {
        SCOPED_TRACE(moneyDoor);
        GameDriver game({stackScene(kFourPieces)});
        collectFour(game);
        PlatformManager& head = piece(game, "Player");
        moneyDoor ? head.ThrowPlatformsForMoneyDoor() : head.ThrowPlatforms();
        game.stepFrames(1);
        EXPECT_EQ(chainNames(game), (Names{"Player"}));
        EXPECT_EQ(obj(game, "Player").tag, "Player");
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(obj(game, "Piece" + std::to_string(i)).tag, "Platform");
    }
}

TEST(Stack, DeletingAPieceClosesTheGapAndOnlyTheWarningDeletePlaysAHaptic) {
    struct Case {
        const char* name;
        // Called on the piece named in deleted, so both ways of deleting share the same checks.
        void (PlatformManager::*op)();
        const char* deleted;
        Names chain;
        // How many Warning haptics the call adds to those already recorded.
        int warnings;
    };
    const Case cases[] = {
        {"DeletePlatform from the middle",
         &PlatformManager::DeletePlatform,
         "Piece2",
         {"Player", "Piece1", "Piece3", "Piece4"},
         0},
        {"DeletePlatform at the end",
         &PlatformManager::DeletePlatform,
         "Piece4",
         {"Player", "Piece1", "Piece2", "Piece3"},
         0},
        {"DeleteThis at the end",
         &PlatformManager::DeleteThis,
         "Piece4",
         {"Player", "Piece1", "Piece2", "Piece3"},
         1},
        {"DeleteThis from the middle",
         &PlatformManager::DeleteThis,
         "Piece2",
         {"Player", "Piece1", "Piece3", "Piece4"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver game({stackScene(kFourPieces)});
        collectFour(game);
        const int warnings = plays(hl::HapticPattern::Warning);
        (piece(game, c.deleted).*c.op)();
        EXPECT_EQ(chainNames(game), c.chain);
        EXPECT_EQ(plays(hl::HapticPattern::Warning), warnings + c.warnings);
        // Running again shows that the pieces beyond the gap follow their new predecessor and
        // haven't just been left standing in the right place.
        setRunSpeed(game, kRunSpeed);
        game.stepSeconds(0.5);
        EXPECT_EQ(game.world().find(c.deleted), nullptr);
        for (size_t i = 1; i < c.chain.size(); ++i) {
            EXPECT_NEAR(obj(game, c.chain[i]).position().z - obj(game, c.chain[i - 1]).position().z, 1, 1e-4f)
                << c.chain[i] << " follows " << c.chain[i - 1];
            // Lags are worked out again from the new places: with Piece2 gone, Piece3 drops from
            // 0.15 to 0.1 and Piece4 from 0.2 to 0.15.
            EXPECT_FLOAT_EQ(piece(game, c.chain[i]).movementTime, static_cast<float>(i) * 0.05f);
        }
    }
}

// Both kinds meet Piece3. KnockOff takes Piece4 along with it, while Cut removes Piece3 alone and
// Piece4 closes up behind Piece2.
TEST(Stack, AnObstacleKnocksOffThePieceItMeetsWithTheRestOrCutsOnlyThatOne) {
    const struct {
        StackObstacle::Kind kind;
        Names chain;
    } cases[] = {
        {StackObstacle::Kind::KnockOff, {"Player", "Piece1", "Piece2"}},
        {StackObstacle::Kind::Cut, {"Player", "Piece1", "Piece2", "Piece4"}},
    };
    for (const auto& c : cases) {
        GameDriver game({stackScene(kFourPieces)});
        collectFour(game);
        // Small enough to meet Piece3 alone.
        hl::SceneObject& obstacle = game.world().createObject("Obstacle");
        obstacle.setPosition(obj(game, "Piece3").position());
        auto& box = obstacle.addComponent<hl::BoxCollider>();
        box.isTrigger = true;
        // Neighbours sit one unit apart, so the box has to be much smaller than that to touch a
        // single piece.
        box.size = {0.2f, 0.2f, 0.2f};
        obstacle.addComponent<StackObstacle>().kind = c.kind;
        game.stepFrames(2);
        EXPECT_EQ(chainNames(game), c.chain);
    }
}

} // namespace
} // namespace hatchline::testing
