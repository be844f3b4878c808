// The idle money carrier and its collector: items touched are stacked up to the limit, and at a
// collector they are handed over one per 0.1 s, top first, until it has what it needs.
#include <gtest/gtest.h>

#include <vector>

#include "core/SceneNames.h"
#include "flow/IdleMoneyCollector.h"
#include "flow/IdleMoneyManager.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "support/GameDriver.h"

using namespace hatchline;

namespace {

// One more than the 15 items the carrier stacks, so exactly one must be left lying.
constexpr int kItems = 16;
const hl::Vec3 kCollectorAt{20, 0, 0};

// A carrier at the origin among 16 items, and a collector needing 10 further along.
void idleScene(hl::World& world) {
    hl::SceneObject& carrier = world.createObject("Carrier");
    auto& reach = carrier.addComponent<hl::BoxCollider>();
    reach.isTrigger = true;
    // Reaches from -2 to 2 on x. The items lie from -1.5 to -1.5 + 0.2 * 15 = 1.5, so all 16 are
    // touched and the limit, not the distance, decides which stay.
    reach.size = {4, 4, 4};
    carrier.addComponent<IdleMoneyManager>();
    world.createObject(children::MoneyStackPoint, &carrier).setLocalPosition({0, 1, -1});
    for (int i = 0; i < kItems; ++i) {
        hl::SceneObject& item = world.createObject("Money" + std::to_string(i));
        item.tag = tags::Money;
        item.setPosition({-1.5f + 0.2f * static_cast<float>(i), 0, 0});
        item.addComponent<hl::SphereCollider>().radius = 0.2f;
    }
    hl::SceneObject& collector = world.createObject("Collector");
    collector.tag = tags::MoneyCollector;
    // Far outside the carrier's reach, so no item is handed over until a test moves the carrier
    // here.
    collector.setPosition(kCollectorAt);
    collector.addComponent<hl::BoxCollider>().isTrigger = true;
    collector.addComponent<IdleMoneyCollector>().needMoneyCount = 10;
    hl::SceneObject& canvas = world.createObject(children::Canvas, &collector);
    world.createObject(children::Image, &canvas).addComponent<hl::Image>().fillAmount = 0;
    world.createObject(children::TextMP, &canvas).addComponent<hl::Text>();
}

// Runs half a second before each test body, so the carrier has already filled its stack at the
// origin when the checks begin.
struct IdlePlay : ::testing::Test {
    hl::testing::GameDriver game{{idleScene}};
    void SetUp() override {
        game.loadScene(0);
        game.stepSeconds(0.5);
    }
    // Looks the object up on every call and dereferences the result unchecked, so it may be used
    // only while the scene is loaded.
    IdleMoneyManager& carrier() { return *game.world().find("Carrier")->getComponent<IdleMoneyManager>(); }
    IdleMoneyCollector& collector() {
        return *game.world().find("Collector")->getComponent<IdleMoneyCollector>();
    }
    std::string label() { return collector().textMP->text; }
};

} // namespace

TEST_F(IdlePlay, TouchedItemsStackUpToTheLimitAndTheRestStayWhereTheyLie) {
    ASSERT_EQ(carrier().stackingMoneyList.size(), 15u);
    hl::SceneObject& base = *game.world().find("Carrier")->findChild(children::MoneyStackPoint);
    for (size_t i = 0; i < 15; ++i) {
        hl::SceneObject& item = *carrier().stackingMoneyList[i];
        EXPECT_EQ(item.parent(), &base);
        EXPECT_FALSE(item.getComponent<hl::Collider>()->enabled());
        // The stack point sits at height 1 and the items are 4.5 apart, starting one step up: 5.5
        // for the first, 10 for the second and 68.5 for the fifteenth.
        EXPECT_NEAR(item.localPosition().y, base.position().y + 4.5f * static_cast<float>(i + 1), 1e-4f);
    }
    int lying = 0;
    for (int i = 0; i < kItems; ++i) {
        hl::SceneObject& item = *game.world().find("Money" + std::to_string(i));
        // A stacked item has the stack point as its parent, so an item without a parent is one
        // that was not picked up.
        if (item.parent() == nullptr) {
            ++lying;
            EXPECT_TRUE(item.getComponent<hl::Collider>()->enabled()) << "can be picked up later";
        }
    }
    EXPECT_EQ(lying, 1);
}

TEST_F(IdlePlay, AtTheCollectorItemsGoOverOneATimeTopFirstUntilItIsFull) {
    // A copy, because the carrier's own list shrinks as items leave. The copied handles still name
    // the items by their old place and turn false once an item is destroyed.
    std::vector<hl::Handle<hl::SceneObject>> stacked = carrier().stackingMoneyList;
    game.world().find("Carrier")->setPosition(kCollectorAt);
    // The first item goes over on arrival, without waiting for the 0.1 s step. The count is then 1
    // at 0.05 s, 2 at 0.15 s and 4 at 0.35 s.
    game.stepSeconds(0.05);
    EXPECT_EQ(collector().currentMoneyCount, 1);
    EXPECT_EQ(label(), "1$ / 10$");
    EXPECT_EQ(stacked[14]->parent(), nullptr) << "the top item went first";
    EXPECT_EQ(carrier().stackingMoneyList.back(), stacked[13]);
    game.stepSeconds(0.1);
    EXPECT_FALSE(stacked[14]) << "gone once it reached the collector";
    EXPECT_EQ(collector().currentMoneyCount, 2);

    game.stepSeconds(0.2);
    EXPECT_EQ(collector().currentMoneyCount, 4) << "one per 0.1 s";

    // Much longer than the six remaining handovers need, so a collector that went on taking items
    // would show a count above 10.
    game.stepSeconds(2);
    EXPECT_EQ(collector().currentMoneyCount, 10);
    EXPECT_EQ(label(), "10$ / 10$");
    EXPECT_NEAR(collector().fillImage->fillAmount, 1, 1e-5f);
    EXPECT_EQ(carrier().stackingMoneyList.size(), 5u) << "a full collector takes no more";
    // Ten items taken from the top are those at 14 down to 5, so the item at 4 must still exist as
    // the new top of the stack.
    EXPECT_TRUE(stacked[4]);
}
