// Hatching: an egg dropped on the launch point bursts, shows its dino and sends it marching.
#include <gtest/gtest.h>

#include "BoardPlay.h"
#include "battle/PathFollower.h"
#include "battle/SiraControl.h"
#include "board/StartingPoint.h"
#include "core/DinoLayout.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using namespace hatchline;
using namespace hatchline::testing;
namespace layout = hatchline::dino_layout;

namespace {

struct Hatch : ::testing::Test {
    // Level 1 is saved as already launched and unlocked. Without this the first launch would show
    // its card and slow time to 0.2, which would upset the timed checks below.
    BoardPlay play{{}, 100, {{keys::firstMergeKey(1), 1}, {keys::isUnlockedKey(1), 1}}};
    hl::SceneObject* dino = nullptr;
    hl::SceneObject* shell = nullptr;
    void SetUp() override {
        play.tapPlatform(1);
        dino = play.dinoOf(1);
        ASSERT_NE(dino, nullptr);
        // The shell is looked up while it is still a child of the dino. The burst detaches it, and
        // after that it could no longer be reached through the dino.
        shell = dino->child(layout::kEggShell);
    }
    // True when both lane triggers have their script and their collider enabled. A single part
    // that is off makes it false, so false does not mean that everything is off.
    bool lanesOn() const {
        for (int index : layout::kLaneTriggers)
            if (!dino->child(index)->getComponent<SiraControl>()->enabled() ||
                !dino->child(index)->getComponent<hl::BoxCollider>()->enabled())
                return false;
        return true;
    }
};

} // namespace

TEST_F(Hatch, ALaunchedEggFreesItsPlatformAHundredthOfASecondLater) {
    play.launch(1);
    EXPECT_FALSE(play.platform(1).isEmpty) << "the release frame still holds it";
    // One frame of about 0.017 s is longer than the hundredth of a second the launch waits, so a
    // single step is enough to free the platform.
    play.driver().stepFrames(1);
    EXPECT_TRUE(play.platform(1).isEmpty);
    EXPECT_FALSE(dino->getComponent<CharacterManager>()->currentPlatform);
    play.tapPlatform(1);
    EXPECT_EQ(play.dinoCount(), 2) << "a new egg at once";
}

TEST_F(Hatch, TheShellBurstsAndTheDinoMarchesOff) {
    play.launch(1);
    play.driver().stepFrames(1);
    hl::SceneObject& model = *layout::model(*dino);

    EXPECT_EQ(shell->parent(), nullptr) << "the shell stays behind";
    EXPECT_FALSE(shell->child(layout::kWholeShell)->activeSelf());
    EXPECT_TRUE(shell->child(layout::kPieces)->activeSelf());
    EXPECT_FALSE(shell->child(layout::kGlow)->activeSelf());
    // Each piece has to be handed over to physics: a kinematic body would ignore both the push of
    // the burst and gravity, and the pieces would hang in the air.
    for (auto* piece : shell->child(layout::kPieces)->getComponentsInChildren<hl::Rigidbody>()) {
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_TRUE(piece->useGravity);
    }
    EXPECT_TRUE(model.child(layout::kBody)->getComponent<hl::SkinnedMeshRenderer>()->enabled())
        << "the dino shows";
    EXPECT_TRUE(dino->findChild(children::HealthBar)->activeSelf());
    EXPECT_EQ(dino->tag, tags::Untagged);
    EXPECT_EQ(dino->layer(), hl::Layers::kDefault);
    EXPECT_EQ(dino->child(layout::kFrontTrigger)->layer(),
              play.world().layers().nameToLayer(layers::Raycast));
    EXPECT_FALSE(model.getComponent<hl::BoxCollider>()->enabled()) << "a marching dino never merges";
    EXPECT_TRUE(model.getComponent<hl::Rigidbody>()->isKinematic());
    EXPECT_EQ(model.getComponent<hl::Animator>()->getInteger("Control"), 1);
    // The launched dino joins the list that CheckSira goes through, which is how it is sent on
    // again after a fight.
    EXPECT_EQ(play.grab().trueListCh, std::vector<hl::Handle<hl::SceneObject>>{dino});
    auto& walker = *dino->getComponent<PathFollower>();
    EXPECT_TRUE(walker.enabled());
    EXPECT_TRUE(walker.battlePath);

    // The pieces fly apart from the shell's centre.
    play.driver().stepFrames(3);
    for (auto* piece : shell->child(layout::kPieces)->getComponentsInChildren<hl::Rigidbody>())
        EXPECT_GT(piece->velocity.length(), 1.f);

    // Only a few frames have passed since the hatch, so the triggers are still off. Another 0.8 s
    // on top of them takes the dino past the delay.
    EXPECT_FALSE(lanesOn());
    play.driver().stepSeconds(0.8);
    EXPECT_TRUE(lanesOn()) << "in the lane order 0.8 s after the hatch";

    hl::Vec3 before = dino->position();
    play.driver().stepSeconds(1);
    EXPECT_GT(hl::distance(dino->position(), before), 10.f) << "walking the march path";
    EXPECT_TRUE(shell->activeSelf());
    // About 1.9 s have gone by since the burst and the pieces still lie there. Another 1.3 s makes
    // about 3.2 s, beyond their 3 s.
    play.driver().stepSeconds(1.3);
    EXPECT_FALSE(shell->activeSelf()) << "the pieces lie for 3 s";
}

// A burst throws the pieces that shells burst before it strewed within its reach, and nothing
// farther away.
TEST_F(Hatch, ABurstThrowsThePiecesThatEarlierShellsStrewNearIt) {
    // The first shell bursts and its pieces get a second to spread. One of them is then followed
    // through all three cases, so the order of the cases matters: each starts from where the last
    // one left the piece.
    play.launch(1);
    play.driver().stepSeconds(1);
    hl::Rigidbody& piece = *shell->child(layout::kPieces)->getComponentInChildren<hl::Rigidbody>();
    struct Case {
        const char* what;
        float away;
        bool thrown;
        bool carried = false; // the piece then put down beside that shell
    };
    for (const Case& c : {Case{"a shell 15 units off", 15, false}, Case{"a shell 2 units off", 2, true},
                          Case{"a piece carried beside a shell 15 units off", 15, true, true}}) {
        play.tapPlatform(2);
        hl::SceneObject* next = play.dinoOf(2);
        ASSERT_NE(next, nullptr) << c.what;
        // Its shell where the piece lies now, `away` to the side.
        const hl::Vec3 at = piece.object().position() + hl::Vec3{c.away, 0, 0};
        // Moves the dino by the gap between its shell and the target, so that the shell and not
        // the dino's root ends up at the wanted distance from the piece.
        next->setPosition(next->position() + at - next->child(layout::kEggShell)->position());
        // Bursts before it saw the piece where it lay: a move of its own must not go unseen.
        if (c.carried) piece.object().setPosition(at + hl::Vec3{0, 0.5f, 0});
        const hl::Vec3 before = piece.velocity;
        // The hatch is started directly instead of by a drag to the launch point, so the shell
        // bursts exactly where it was just placed.
        play.grab().startRoutine(play.grab().EggCrackWait(next->handle()));
        // The check uses the change in velocity and not the speed, because the piece may already
        // be moving when the burst comes. The limit of 1 lies above what gravity adds in these
        // frames.
        play.driver().stepFrames(3);
        // Three frames of gravity change it by half a unit a second at most.
        EXPECT_EQ(hl::distance(piece.velocity, before) > 1.f, c.thrown) << c.what;
    }
}

// Step 2 is where the guide waits for the first launch, with the platforms shut since the first
// purchase. The fixture buys its egg outside the guide, so both the step and the shut colliders
// are set by hand before the launch moves 2 to 3.
TEST_F(Hatch, TheGuidesLaunchStepOpensThePlatformsAgain) {
    play.grab().tutCount = 2;
    for (int id : {1, 2})
        play.platformObject(id).getComponent<hl::BoxCollider>()->setEnabled(false);
    play.launch(1);
    play.driver().stepFrames(1);
    EXPECT_EQ(play.grab().tutCount, 3);
    for (int id : {1, 2})
        EXPECT_TRUE(play.platformObject(id).getComponent<hl::BoxCollider>()->enabled());
}
