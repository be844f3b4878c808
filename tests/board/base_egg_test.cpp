// The base's egg: its stage that the base's health has fallen into breaks, and it bursts when
// the base falls.
#include <gtest/gtest.h>

#include "battle/Base.h"
#include "board/EggCrack.h"
#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameDriver.h"

using namespace hatchline;

namespace {

// The health cases below reach stages 0 to 3; the last one, index 4, is kept for the final crack.
constexpr int kGroups = 5;

void baseScene(hl::World& world) {
    hl::SceneObject& root = world.createObject("OurBase");
    world.createObject("Base", &root).addComponent<Base>().baseHealth = 100;
    hl::SceneObject& egg = world.createObject("Egg", &root);
    egg.setPosition({0, 1, 0});
    egg.addComponent<EggCrack>();
    // Created before the stages, which makes them the egg's child 1, where group() looks for them.
    world.createObject("Shell", &egg);
    hl::SceneObject& groups = world.createObject("Stages", &egg);
    for (int g = 0; g < kGroups; ++g) {
        hl::SceneObject& group = world.createObject("Stage" + std::to_string(g), &groups);
        for (int i = 0; i < 2; ++i) {
            hl::SceneObject& piece = world.createObject("Piece", &group);
            // One piece on either side of the centre, so a push outwards can be told from a push
            // to one side.
            piece.setLocalPosition({i == 0 ? -0.5f : 0.5f, 0, 0});
            if (g == kGroups - 1) piece.tag = tags::EggPiece;
            piece.addComponent<hl::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
            auto& body = piece.addComponent<hl::Rigidbody>();
            // Without gravity, and held still while kinematic, a piece moves only once it is
            // released and pushed.
            body.useGravity = false;
            body.setKinematic(true);
        }
    }
}

struct BaseEgg : ::testing::Test {
    hl::testing::GameDriver driver{{baseScene}};
    void SetUp() override {
        driver.loadScene(0);
        driver.stepFrames(1);
    }
    Base& base() { return *driver.world().find("Base")->getComponent<Base>(); }
    EggCrack& egg() { return *driver.world().find("Egg")->getComponent<EggCrack>(); }
    hl::SceneObject* group(int g) { return driver.world().find("Egg")->child(1)->child(g); }
    bool released(int g) {
        for (auto* body : group(g)->getComponentsInChildren<hl::Rigidbody>())
            if (body->isKinematic()) return false;
        // An empty group would pass the loop unchecked, so it counts as not released.
        return group(g)->childCount() > 0;
    }
};

} // namespace

TEST_F(BaseEgg, OnlyTheStageTheHealthFellIntoBreaks) {
    struct Case {
        float health;
        bool cnt;
        int stage; // -1: none
    };
    // Stages are expected at 59, 40, 25 and 9.9 of 100 health, and none at 70. With cnt set, 50
    // breaks nothing, although 59 without it breaks stage 0.
    const Case cases[] = {{70, false, -1}, {59, false, 0}, {50, true, -1},
                          {40, false, 1},  {25, false, 2}, {9.9f, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "health " << c.health << (c.cnt ? ", first stage skipped" : ""));
        // Reloads the scene, so pieces broken by one case cannot count in the next; the health
        // must therefore be set after it.
        SetUp();
        egg().cnt = c.cnt;
        base().tempHealth = c.health;
        egg().CrackControl();
        // A stage of -1 matches no group, so all five must then still be whole.
        for (int g = 0; g < kGroups; ++g)
            EXPECT_EQ(released(g), g == c.stage) << "stage " << g;
        if (c.stage < 0) continue;
        driver.stepFrames(2);
        for (auto* body : group(c.stage)->getComponentsInChildren<hl::Rigidbody>())
            EXPECT_GT(body->velocity.x, 0.f) << "pushed along +x";
        // Just past the 3 s after which the pieces are removed.
        driver.stepSeconds(3.05);
        EXPECT_EQ(group(c.stage)->childCount(), 0) << "the pieces are gone after 3 s";
    }
}

TEST_F(BaseEgg, TheFinalCrackBlowsTheLastPiecesApart) {
    egg().FinalCrack();
    EXPECT_TRUE(released(kGroups - 1));
    EXPECT_FALSE(released(0));
    driver.stepFrames(2);
    for (hl::SceneObject* piece : group(kGroups - 1)->children()) {
        auto& body = *piece->getComponent<hl::Rigidbody>();
        // Velocity and offset must have the same sign: the piece at -0.5 has to fly towards -x,
        // which makes the product positive on both sides.
        EXPECT_GT(body.velocity.x * piece->localPosition().x, 0.f) << "away from the egg's centre";
    }
}
