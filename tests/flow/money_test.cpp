// The balance, the level-1 start money, the label and the flying pickups.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "LevelPlay.h"
#include "flow/ScreenPlacement.h"

namespace hatchline::testing {
namespace {

// One row: the level and stored money before the load, then the balance and the level's profit
// right after it.
struct StartMoney {
    int level;
    std::optional<float> saved;
    float balance;
    float profit;
};

class StartMoneyCases : public ::testing::TestWithParam<StartMoney> {};

TEST_P(StartMoneyCases, TheFirstLevelStartsWithItsMoneyBeforeTheFirstFrame) {
    const StartMoney c = GetParam();
    LevelSetup setup;
    setup.firstLevelMoney = 50;
    hl::testing::GameDriver driver(buildList(1, setup));
    driver.store().setInt(keys::Level, c.level);
    if (c.saved) driver.store().setFloat(keys::Money, *c.saved);
    // Opens the level scene directly and steps no frame, so the checks see what start-up alone has
    // done.
    driver.loadScene(1);
    MoneyManager& money = *MoneyManager::Instance();
    EXPECT_FLOAT_EQ(money.money, c.balance);
    // The fallback -1 is not an expected balance. Where the expected balance is 0, it tells a
    // stored zero from a missing key.
    EXPECT_FLOAT_EQ(driver.store().getFloat(keys::Money, -1), c.balance);
    EXPECT_TRUE(driver.store().hasKey(keys::Money));
    EXPECT_FLOAT_EQ(money.ProfitPerLevel, c.profit);
}

// On level 1, 29.5 is replaced by 50, while 30 is kept. The replaced balance counts as a profit of
// the full 50 and not of the 20.5 difference. Level 2 gets no start money, even with nothing
// saved.
INSTANTIATE_TEST_SUITE_P(Cases, StartMoneyCases,
                         ::testing::Values(StartMoney{1, std::nullopt, 50, 50}, StartMoney{1, 29.5f, 50, 50},
                                           StartMoney{1, 30, 30, 0}, StartMoney{2, 10, 10, 0},
                                           StartMoney{2, std::nullopt, 0, 0}));

TEST(Money, SpendingAndEarningMoveTheBalanceTheLabelAndTheLevelsProfit) {
    LevelPlay play(2, 100);
    EXPECT_EQ(play.text("MoneyUI/MoneyText"), "100");
    play.money().IncreaseMoneyAndWrite(-40);
    play.money().IncreaseMoneyAndWrite(25);
    // The balance goes 100, 60, 85, 99.6, and the profit ends at -40 + 25 + 14.6 = -0.4. The label
    // rounds 99.6 to 100; cutting off the fraction would show 99.
    play.money().IncreaseMoneyAndWrite(14.6f);
    EXPECT_FLOAT_EQ(play.saved(), 99.6f);
    EXPECT_EQ(play.text("MoneyUI/MoneyText"), "100") << "whole numbers on the label";
    EXPECT_NEAR(play.money().ProfitPerLevel, -0.4f, 1e-4);
}

TEST(Money, PickupsFlyToTheCounterAndCreditWhenTheyLand) {
    LevelPlay play(2, 10);
    play.money().CreateMoney(3, true);
    play.driver().stepFrames(1);
    // The pool's waiting copies have the same name but are inactive, so the active flag picks out
    // one in flight.
    hl::SceneObject* flying = nullptr;
    for (hl::SceneObject* child : play.canvasObject("MoneyUI")->children())
        if (child->name == "Coin(Clone)" && child->activeSelf()) flying = child;
    ASSERT_NE(flying, nullptr) << "a pickup is on screen";
    const hl::Vec2 start = *screenCentreOf(*flying);
    // One frame into its flight from the centre of the 540x960 screen.
    EXPECT_NEAR(start.x, 270, 20);
    EXPECT_NEAR(start.y, 480, 20);

    // With the 0.3 s step that follows, this brackets the landing between 0.8 s and 1.1 s after
    // the first frame.
    play.driver().stepSeconds(0.8);
    EXPECT_FLOAT_EQ(play.saved(), 10) << "nothing is credited in flight";
    play.driver().stepSeconds(0.3);
    EXPECT_FLOAT_EQ(play.saved(), 13);
    EXPECT_FLOAT_EQ(play.money().moneyCount, 3);
    EXPECT_FALSE(flying->activeSelf()) << "back in the pool";
    const hl::Vec2 target = *screenCentreOf(*play.canvasObject("MoneyUI/MoneyTarget"));
    // Switched on again by hand so that its place can be measured; it still lies where it landed.
    flying->setActive(true);
    const hl::Vec2 landed = *screenCentreOf(*flying);
    EXPECT_NEAR(landed.x, target.x, 1);
    EXPECT_NEAR(landed.y, target.y, 1);
}

TEST(Money, AnExhaustedPoolGrowsAndEveryPaymentArrives) {
    LevelSetup setup;
    setup.moneyPoolCount = 2;
    LevelPlay play(2, 0, setup);
    // Both payments start before any pickup has landed, so six are needed at once from a pool of
    // two. None can be reused, and the list must grow to six.
    play.money().CreateMoney(5, false);
    play.money().CreateMoney(1, false);
    play.driver().stepSeconds(1.2);
    EXPECT_FLOAT_EQ(play.saved(), 6);
    EXPECT_FLOAT_EQ(play.money().moneyCount, 6);
    EXPECT_EQ(play.money().moneyList.size(), 6u) << "the grown pool keeps its new pickups";
}

TEST(Money, ABigPaymentFliesAsAFewPickupsThatCarryAllOfIt) {
    struct Case {
        int count;
        float credited;
    };
    // A float cannot hold 2147483647 exactly; the literal becomes 2147483648. The tolerance scales
    // with the amount: 0.05 for 5000 and about 21475 for INT_MAX.
    for (const Case c : {Case{5000, 5000}, Case{INT_MAX, 2147483647.f}}) {
        SCOPED_TRACE(c.count);
        LevelPlay play(2, 0);
        play.money().CreateMoney(c.count, true);
        play.driver().stepFrames(1);
        // Counts the active copies alone. Their number must equal the cap for both amounts,
        // although the later checks demand the full sum, so one pickup has to carry many units.
        int flying = 0;
        for (hl::SceneObject* child : play.canvasObject("MoneyUI")->children())
            flying += child->name == "Coin(Clone)" && child->activeSelf();
        EXPECT_EQ(flying, MoneyManager::kMostPickupsPerPayment);
        play.driver().stepSeconds(1.2);
        // Thirty float additions round a little at this size.
        EXPECT_NEAR(play.saved(), c.credited, c.credited * 1e-5f);
        EXPECT_NEAR(play.money().moneyCount, c.credited, c.credited * 1e-5f);
    }
}

} // namespace
} // namespace hatchline::testing
