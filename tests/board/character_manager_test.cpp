// A dino's own operations: the money range on its first frame, the delayed placement, and the
// return to its platform's standing point.
#include <gtest/gtest.h>

#include "board/CharacterManager.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace hatchline;

namespace {

// Each test gets its own world with an empty scene loaded, so the dinos and their surroundings are
// built by the test itself and no board is needed.
struct CharacterManagerTest : ::testing::Test {
    hl::World world;
    void SetUp() override {
        world.console().setEcho(false);
        // The build list has to be set before the load, since the load picks its scene from that
        // list by index. Its one entry builds nothing.
        world.setBuildList({[](hl::World&) {}});
        world.loadSceneNow(0);
    }
    void step(float seconds) { world.frame(seconds); }
};

} // namespace

// A minimum of 0 becomes 1, while -1 stays. Maximums of 0, 1 and -4 become 2, while 5 stays. Each
// bound is treated by itself: 3 and 1 come out as 3 and 2, without being swapped.
TEST_F(CharacterManagerTest, MoneyRangeIsNormalisedOnTheCopysFirstFrameOnly) {
    struct Case {
        int min, max;
        int expectedMin, expectedMax;
    };
    const Case cases[] = {{0, 0, 1, 2}, {0, 1, 1, 2}, {3, 1, 3, 2}, {2, 5, 2, 5}, {-1, -4, -1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ", " << c.max);
        hl::SceneObject& tpl = world.createTemplate("LV1");
        auto& onTemplate = tpl.addComponent<CharacterManager>();
        onTemplate.minAttackMoney = c.min;
        onTemplate.maxAttackMoney = c.max;

        // The copy starts with the template's raw values, and its first frame corrects them. The
        // correction must stay on the copy, or later copies would start from changed numbers.
        auto& dino = *world.instantiate(tpl).getComponent<CharacterManager>();
        EXPECT_EQ(dino.minAttackMoney, c.min) << "not before the first frame";
        step(1 / 60.f);
        EXPECT_EQ(dino.minAttackMoney, c.expectedMin);
        EXPECT_EQ(dino.maxAttackMoney, c.expectedMax);
        EXPECT_EQ(onTemplate.minAttackMoney, c.min) << "the template keeps its values";
    }
}

TEST_F(CharacterManagerTest, SetColliderAndPosAppliesBothAfterAHundredthOfASecond) {
    hl::SceneObject& root = world.createObject("LV1(Clone)");
    auto& collider = root.addComponent<hl::BoxCollider>();
    collider.setEnabled(false);
    auto& dino = root.addComponent<CharacterManager>();
    step(1 / 60.f);

    dino.SetColliderAndPos(true, 1, 2, 3);
    // After 0.005 s neither change may have happened yet. The next step brings the total to 0.011
    // s, just past the delay, and the collider and the position must then both be set.
    step(0.005f);
    EXPECT_FALSE(collider.enabled());
    EXPECT_EQ(root.position(), hl::Vec3(0, 0, 0));
    step(0.006f);
    EXPECT_TRUE(collider.enabled());
    EXPECT_EQ(root.position(), hl::Vec3(1, 2, 3));
}

// The standing point is a sibling of the platform under the same slot, while the dino refers to
// the platform. The slot at (5, 0, 2) plus the local offset (0, 0.5, 0) gives the expected (5,
// 0.5, 2).
TEST_F(CharacterManagerTest, GoBoardShowsTheDinoAtItsPlatformsStandingPoint) {
    hl::SceneObject& slot = world.createObject("Slot");
    slot.setPosition({5, 0, 2});
    hl::SceneObject& platform = world.createObject(children::Platform, &slot);
    hl::SceneObject& point = world.createObject(children::Dinosaurs, &slot);
    point.setLocalPosition({0, 0.5f, 0});

    hl::SceneObject& root = world.createObject("LV2");
    auto& dino = root.addComponent<CharacterManager>();
    dino.currentPlatform = platform;
    // Hidden first, so that the active state checked below is the work of GoBoard. The dino also
    // starts away from the standing point.
    root.setActive(false);

    dino.GoBoard();
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_EQ(root.position(), hl::Vec3(5, 0.5f, 2));
}
