// The four upgrade lines of the start screen: prices, levels, saved keys and looks.
#include <gtest/gtest.h>

#include "LevelPlay.h"
#include "platform/ui/Button.h"

namespace hatchline::testing {
namespace {

// Builds a path relative to the canvas: line(1, "Level") gives "UpgradeButtons/Upgrade1/Level".
// Numbers start at 1, as in the object names.
std::string line(int number, const char* child) {
    return "UpgradeButtons/Upgrade" + std::to_string(number) + "/" + child;
}

// Reads the icon's opacity, which is 1 while the line can be paid for and 0.6 when it cannot.
float alphaOf(LevelPlay& play, int number) {
    return play.canvasObject(line(number, "Image"))->getComponent<hl::Image>()->color.a;
}

TEST(UpgradeLines, FirstStartSavesLevelOneAndTheBeginPriceAndAPurchaseRaisesBoth) {
    LevelPlay play(2, 300);
    auto& store = play.driver().store();
    // The fallback 0 differs from the expected 1, so this fails unless start-up has really written
    // the key.
    EXPECT_EQ(store.getInt(keys::Button1_Level, 0), 1);
    EXPECT_FLOAT_EQ(store.getFloat(keys::Button1_Money, 0), 100);
    EXPECT_FLOAT_EQ(store.getFloat(keys::Button4_Money, 0), 200);
    EXPECT_EQ(play.text(line(1, "Level")), "LVL 1");
    EXPECT_EQ(play.text(line(1, "MoneyAmount")), "100");

    // Pays the begin price, so 300 becomes 200, and the next price is 100 + 50 = 150. Store and
    // labels must both follow.
    play.driver().tapObject("Canvas/UpgradeButtons/Upgrade1");
    EXPECT_FLOAT_EQ(play.saved(), 200);
    EXPECT_EQ(store.getInt(keys::Button1_Level, 0), 2);
    EXPECT_FLOAT_EQ(store.getFloat(keys::Button1_Money, 0), 150);
    EXPECT_EQ(play.text(line(1, "Level")), "LVL 2");
    EXPECT_EQ(play.text(line(1, "MoneyAmount")), "150");
    EXPECT_EQ(store.getInt(keys::Button2_Level, 0), 1) << "the other lines stay";
}

TEST(UpgradeLines, EachPurchaseCostsOneStepMoreAndTheLastCoinCounts) {
    // Exactly the sum of the first three prices, 200 + 230 + 260, so the balance runs 690, 490,
    // 260, 0 and the third purchase spends the last coin.
    LevelPlay play(2, 690);
    for (float price : {200.f, 230.f, 260.f}) {
        const float before = play.saved();
        play.driver().tapObject("Canvas/UpgradeButtons/Upgrade4");
        EXPECT_FLOAT_EQ(before - play.saved(), price);
    }
    EXPECT_FLOAT_EQ(play.saved(), 0) << "the balance equal to the price bought the third";
    EXPECT_EQ(play.driver().store().getInt(keys::Button4_Level, 0), 4);
    // The fourth purchase would cost 290 with nothing left. Neither the balance nor the level may
    // move, so the balance cannot go negative.
    play.driver().tapObject("Canvas/UpgradeButtons/Upgrade4");
    EXPECT_FLOAT_EQ(play.saved(), 0) << "too little money buys nothing";
    EXPECT_EQ(play.driver().store().getInt(keys::Button4_Level, 0), 4);
}

TEST(UpgradeLines, SavedLevelsAndPricesCarryIntoTheNextScene) {
    hl::testing::GameDriver driver(buildList(1));
    driver.store().setInt(keys::Level, 2);
    driver.store().setInt(keys::Button3_Level, 5);
    // Differs from the begin price of 150 in the setup, so the label shows whether the saved price
    // wins. It fits level 5: 150 plus four steps of 10.
    driver.store().setFloat(keys::Button3_Money, 190);
    driver.loadScene(1);
    driver.stepFrames(1);
    auto* canvas = driver.world().findWithTag("Canvas");
    EXPECT_EQ(canvas->findChild(line(3, "Level"))->getComponent<hl::Text>()->text, "LVL 5");
    EXPECT_EQ(canvas->findChild(line(3, "MoneyAmount"))->getComponent<hl::Text>()->text, "190");
}

TEST(UpgradeLines, APurchaseThatLeavesTooLittleDimsTheOtherLinesAtOnce) {
    LevelPlay play(2, 220);
    EXPECT_FLOAT_EQ(alphaOf(play, 2), 1);
    auto* button2 = play.canvasObject("UpgradeButtons/Upgrade2")->getComponent<hl::Button>();
    // An affordable line darkens while pressed; once it is out of reach its pressed colour is
    // white, as checked at the end.
    EXPECT_EQ(button2->colors.pressedColor, (hl::Color{0.76f, 0.76f, 0.76f, 1}));
    play.driver().tapObject("Canvas/UpgradeButtons/Upgrade1");
    EXPECT_FLOAT_EQ(play.saved(), 120);
    EXPECT_FLOAT_EQ(alphaOf(play, 1), 0.6f) << "150 is out of reach";
    EXPECT_FLOAT_EQ(alphaOf(play, 2), 1) << "120 is just affordable";
    EXPECT_FLOAT_EQ(alphaOf(play, 3), 0.6f);
    EXPECT_EQ(play.canvasObject("UpgradeButtons/Upgrade1")->getComponent<hl::Button>()->colors.pressedColor,
              hl::Color::white());
}

TEST(UpgradeLines, TheButtonCountShowsTheFirstLinesOnly) {
    struct Case {
        int count;
        std::vector<bool> shown;
    };
    // Counts from 1 to 4 show that many lines from the left. A count of 0 shows none, and so does
    // 5: a count above the four lines is not cut down to four.
    for (const Case& c : {Case{1, {true, false, false, false}}, Case{3, {true, true, true, false}},
                          Case{0, {false, false, false, false}}, Case{5, {false, false, false, false}}}) {
        LevelSetup setup;
        setup.upgradeButtonCount = c.count;
        LevelPlay play(2, 0, setup);
        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ(play.shown("UpgradeButtons/Upgrade" + std::to_string(number)),
                      c.shown[static_cast<size_t>(number - 1)])
                << "count " << c.count << ", line " << number;
    }
}

} // namespace
} // namespace hatchline::testing
