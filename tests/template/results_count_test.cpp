// The results screen's counting: the profit runs over into the balance label in ticks, then
// is credited; settings that could never end the threshold search count nothing and credit.
#include <gtest/gtest.h>

#include <cmath>

#include "TemplateScene.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Graphic.h"
#include "template/IncreaseDecreaseManager.h"

namespace hatchline::testing {
namespace {

// Plays the profit count in a small scene and compares each label change with a worked-out
// sequence. The factory builds the counting object asleep, the driver options seed the saved
// balance, and countProfit wakes the object and turns the following frames into a list of timed
// label pairs. The order matters there: the profit is written before the object wakes, and the
// start time is taken before the first recorded frame. The tests then check texts, times and the
// stored balance, while the last one calls the threshold search directly.
struct Counting {
    float baseLimit = 100, multiplier = 10;
};

hl::SceneFactory resultsScene(Counting setup) {
    // The settings are captured by value because the factory runs after resultsScene has returned,
    // when its parameter no longer exists.
    return [setup](hl::World& world) {
        addLevelInterface(world);
        world.createObject("MoneyManager").addComponent<MoneyManager>().moneyPoolCount = 0;
        hl::SceneObject& results = world.createObject("Results");
        auto& counting = results.addComponent<IncreaseDecreaseManager>();
        counting.BaseLimit = setup.baseLimit;
        counting.Multiplier = setup.multiplier;
        // Left inactive so that the count can't begin until countProfit has set the profit and
        // shown the screen.
        results.setActive(false);
    };
}

hl::testing::DriverOptions withBalance(float money) {
    hl::testing::DriverOptions options;
    options.settings.push_back(
        {.key = keys::Money, .type = hl::StoreSetting::Type::Float, .floatValue = money});
    return options;
}

struct Shown {
    double at;
    std::string total, profit;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "(" << s.at << " s: " << s.total << ", " << s.profit << ")";
}

// Shows the success screen with `profit` landed in this scene and records every change of its
// labels for `seconds`.
std::vector<Shown> countProfit(GameDriver& game, float profit, double seconds) {
    game.loadScene(0);
    game.stepFrames(1);
    // Must come before Results is activated, because this is the amount the count works from.
    game.world().findObjectOfType<MoneyManager>()->moneyCount = profit;
    hl::SceneObject& screen = *game.world().find("Canvas")->findChild(children::FullscreenSuccess);
    screen.setActive(true);
    // Hidden objects are not found by name: look among the scene's roots.
    for (hl::SceneObject* root : game.world().roots())
        if (root->name == "Results") root->setActive(true);
    const hl::Text& total = *screen.findChild(children::TotalMoney)->getComponent<hl::Text>();
    const hl::Text& coins = *screen.findChild(children::CoinValue)->getComponent<hl::Text>();
    std::vector<Shown> shown;
    const double start = game.world().time().time;
    for (int frame = 0; frame < std::lround(seconds * 60); ++frame) {
        game.stepFrames(1);
        // An entry is added only when either label differs from the last one, so an entry's time
        // is when its texts first appeared. The empty check comes first because back() needs an
        // element.
        if (shown.empty() || shown.back().total != total.text || shown.back().profit != coins.text)
            shown.push_back({game.world().time().time - start, total.text, coins.text});
    }
    return shown;
}

// The step is 10 and the whole count lasts 10 s, so 30 makes three ticks, one every 10/3 s. The
// opening texts and three changes give four entries.
TEST(ResultsCount, AProfitBelowTheFirstThresholdCountsInTensOverTenSecondsThenIsCredited) {
    GameDriver game({resultsScene({})}, withBalance(500));
    const std::vector<Shown> shown = countProfit(game, 30, 11);
    ASSERT_EQ(shown.size(), 4u);
    const Shown expected[] = {
        {0, "500$", "+30$"}, {10 / 3.0, "510$", "+20$"}, {20 / 3.0, "520$", "+10$"}, {10, "530$", "+0$"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].total, expected[i].total) << i;
        EXPECT_EQ(shown[i].profit, expected[i].profit) << i;
        // Changes can only be seen once a frame, so a frame and a half of slack is allowed.
        EXPECT_NEAR(shown[i].at, expected[i].at, 1.5 / 60) << i;
    }
    EXPECT_FLOAT_EQ(game.store().getFloat(keys::Money, 0), 530);
    const auto& counting = *game.world().find("Results")->getComponent<IncreaseDecreaseManager>();
    EXPECT_FLOAT_EQ(counting._factor, 1);
    EXPECT_FLOAT_EQ(counting.FactorForResult, 10);
}

// 250 reaches the 100 threshold, so the step is 100, yet there are still 250/10 = 25 ticks. After
// two the rest is 50, after three -50, and after 24 the total reads 1000 + 2400 = 3400. The true
// totals then replace this overshoot at 10 s.
TEST(ResultsCount, ALargerProfitCountsInHundredsPastZeroAndEndsOnTheTrueTotals) {
    GameDriver game({resultsScene({})}, withBalance(1000));
    const std::vector<Shown> shown = countProfit(game, 250, 11);
    ASSERT_EQ(shown.size(), 26u) << "25 ticks and the final step";
    EXPECT_EQ(shown[2].profit, "+50$");
    EXPECT_EQ(shown[3].profit, "+-50$") << "the rest passes below 0 from the fourth tick";
    EXPECT_EQ(shown[24].total, "3400$");
    EXPECT_NEAR(shown[24].at, 24 * 0.4, 1.5 / 60) << "a tick every 10/25 s";
    // Shown compares its time exactly, so the entry's own time is put in the expected value; the
    // next check tests that time with a tolerance.
    EXPECT_EQ(shown.back(), (Shown{shown.back().at, "1250$", "+0$"}));
    EXPECT_NEAR(shown.back().at, 10, 1.5 / 60);
    EXPECT_FLOAT_EQ(game.store().getFloat(keys::Money, 0), 1250);
    EXPECT_FLOAT_EQ(game.world().find("Results")->getComponent<IncreaseDecreaseManager>()->_factor, 2);
}

// A base limit of 0 stays 0 however often it is multiplied, and a multiplier of 1 or less never
// lifts the limit past the profit. The last case fails differently: 7 is less than one step of 10.
TEST(ResultsCount, SettingsThatNeverEndTheSearchOrAProfitBelowTheStepShowTheTotalsAtOnce) {
    const struct Case {
        Counting setup;
        float profit;
    } cases[] = {{{0, 10}, 500}, {{100, 1}, 500}, {{100, 0.5f}, 500}, {{100, 10}, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.setup.baseLimit << " x" << c.setup.multiplier << " " << c.profit);
        GameDriver game({resultsScene(c.setup)}, withBalance(100));
        const std::vector<Shown> shown = countProfit(game, c.profit, 0.5);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().total, hl::floatText(100 + c.profit) + "$");
        EXPECT_EQ(shown.back().profit, "+0$");
        EXPECT_LT(shown.back().at, 0.05);
        EXPECT_FLOAT_EQ(game.store().getFloat(keys::Money, 0), 100 + c.profit);
    }
}

// The factor starts at 1 and grows while the profit is at or above the limit, which is multiplied
// each time. For 50 with limit 10 and multiplier 2 the limits 10, 20 and 40 are reached but 80 is
// not, giving 4. An exact hit counts, as 100 over 100 gives 2.
TEST(ResultsCount, GetFactorAddsOneForEveryThresholdReached) {
    const struct Case {
        float profit, baseLimit, multiplier, expected;
    } cases[] = {{30, 100, 10, 1}, {100, 100, 10, 2}, {250, 100, 10, 2}, {1000, 100, 10, 3},
                 {50, 10, 2, 4},   {500, 0, 10, 1},   {500, 100, 1, 1}};
    for (const Case& c : cases) {
        IncreaseDecreaseManager counting;
        counting.Multiplier = c.multiplier;
        EXPECT_FLOAT_EQ(counting.GetFactor(c.profit, c.baseLimit), c.expected)
            << c.profit << " over " << c.baseLimit << " x" << c.multiplier;
    }
}

} // namespace
} // namespace hatchline::testing
