// The dino cards of a player past the guide: the panel that pauses the game, opening cards,
// buying dinos from open cards, and the carousel that snaps to a card.
#include <gtest/gtest.h>

#include <cmath>

#include "FirstLevel.h"
#include "battle/PathFollower.h"
#include "battle/StageControl.h"
#include "core/Keys.h"
#include "meta/SeeCards.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiLayout.h"

namespace hatchline::testing {
namespace {

// Each test builds its own world through open(), which saves a finished guide, level 2, a balance
// and extra keys, then starts the level and opens the card panel. Because that panel stops game
// time, tests close it before waiting in game seconds and tap the card button to come back. The
// helpers look the scene and the store up afresh, so they follow a new open(), but a reference
// taken from an earlier world dies with it.
struct Cards : ::testing::Test {
    std::unique_ptr<FirstLevel> play;
    void open(float money, std::vector<std::pair<std::string, int>> saved = {}) {
        saved.emplace_back(keys::tutControl, 10);
        saved.emplace_back(keys::Level, 2);
        // make_unique would build the new level before the assignment dropped the old one, so
        // without the reset a second open() would have two worlds alive at once.
        play.reset(); // one world at a time
        play = std::make_unique<FirstLevel>(saved, money);
        play->start();
        play->game.tapObject(names::CardButton);
    }
    hl::World& world() { return play->world(); }
    hl::SceneObject& card(int id) { return *world().find("Card" + std::to_string(id)); }
    // Relies on the price button being the card's second child; the name check makes a changed
    // child order read as not shown.
    bool unlockShown(int id) {
        hl::SceneObject* unlock = card(id).child(1);
        return unlock->name == "OpenPrice" && unlock->activeInHierarchy();
    }
    bool clickable(int id) { return card(id).getComponent<hl::Button>()->interactable; }
    float money() { return play->game.store().getFloat(keys::Money, 0); }
    SeeCards& panel() { return *world().find(names::CardsPanel)->getComponent<SeeCards>(); }
    void closePanel() { play->game.tapObject("Close"); }
    hl::SceneObject& reveal(int index) { return *world().find(names::CardOpen)->child(index); }
};

TEST_F(Cards, AFreshInstallHasCardOneOpenAndOffersCardTwo) {
    open(50);
    EXPECT_TRUE(panel().isOpen);
    EXPECT_EQ(play->saved(keys::isOpenKey(1)), 1);
    for (int id = 2; id <= 8; ++id) {
        SCOPED_TRACE("card " + std::to_string(id));
        EXPECT_EQ(play->saved(keys::isOpenKey(id)), 0);
        // With card 1 the one open card, the unlock is offered on card 2 alone; cards 3 to 8 offer
        // none yet.
        EXPECT_EQ(unlockShown(id), id == 2);
        EXPECT_FALSE(clickable(id));
    }
}

TEST_F(Cards, ACardOpensWhenTheBalanceReachesItsPriceAndCostsNothing) {
    const auto data = content_test::shipped();
    // The price lists start at card 1, so index 1 belongs to card 2.
    const float opensTwo = static_cast<float>(data->cards.openCardPrice[1]);
    ASSERT_LT(data->cards._Price[0], opensTwo - 1) << "card 1 sells at either balance";
    // One below the price must fail and exactly the price must succeed, which pins the comparison
    // as inclusive.
    for (float balance : {opensTwo - 1, opensTwo}) {
        SCOPED_TRACE("balance " + std::to_string(balance));
        open(balance);
        play->game.tapObject("Card2/OpenPrice");
        const bool opened = balance >= opensTwo;
        EXPECT_EQ(play->saved(keys::isOpenKey(2)), opened ? 1 : 0);
        EXPECT_EQ(money(), balance) << "opening is not charged";
        EXPECT_EQ(unlockShown(2), !opened);
        EXPECT_EQ(unlockShown(3), opened) << "the next card is offered";
        EXPECT_EQ(reveal(0).activeInHierarchy(), opened);
        EXPECT_EQ(clickable(1), true) << "card 1 costs less";
        // Opening and selling have separate prices: the opened card can be clicked only if its
        // selling price fits the same balance.
        EXPECT_EQ(clickable(2), opened && static_cast<float>(data->cards._Price[1]) <= balance);
    }
    // The reveal stays while the game is paused and goes 2 game seconds after the panel closes.
    play->game.stepFrames(120);
    // play still holds the loop's second world, the one in which card 2 opened.
    EXPECT_TRUE(reveal(0).activeInHierarchy());
    closePanel();
    play->game.stepSeconds(2.1);
    EXPECT_FALSE(reveal(0).activeInHierarchy());

    open(1000);
    play->game.tapObject("Card2/OpenPrice");
    // Makes sure the price is no obstacle, so being closed is what keeps card 3 from selling.
    ASSERT_LE(data->cards._Price[2], 1000);
    EXPECT_FALSE(clickable(3)) << "a closed card does not sell, though its price would fit";
}

TEST_F(Cards, AnOpenCardPutsItsDinoOnThePathAndLocksTheCardsForAWhile) {
    open(100, {{keys::isOpenKey(2), 1}, {keys::isUnlockedKey(2), 1}});
    ASSERT_TRUE(clickable(2));
    play->game.tapObject("Card2");
    // Card 2 sells at 30, so 100 becomes 70.
    EXPECT_EQ(money(), 70);
    hl::SceneObject* dino = world().find(names::dinoName(2));
    ASSERT_NE(dino, nullptr);
    EXPECT_EQ(play->grab().trueListCh.back(), dino);
    EXPECT_EQ(dino->tag, tags::Untagged) << "cannot be picked up off the path";
    EXPECT_FALSE(dino->child(7)->activeSelf()) << "out of its egg";
    EXPECT_TRUE(dino->getComponent<PathFollower>()->enabled());
    EXPECT_LT(hl::distance(dino->position(), world().find(names::CardStart)->position()), 0.5f);
    for (int id = 1; id <= 8; ++id)
        EXPECT_FALSE(clickable(id)) << "card " << id;

    // 180 frames are three real seconds, longer than the lock would last if it counted real time.
    play->game.stepFrames(180);
    EXPECT_FALSE(clickable(1)) << "the lock counts game time, which the panel stops";
    closePanel();
    // Two waits overlap here: the cards look clickable again after about two game seconds, while
    // the purchase itself is still refused until three have passed.
    play->game.stepSeconds(2.1);
    EXPECT_TRUE(clickable(1));
    EXPECT_TRUE(clickable(2));
    const float before = money();
    play->game.tapObject(names::CardButton);
    play->game.tapObject("Card1");
    EXPECT_EQ(money(), before) << "refused until 3 game seconds after the last purchase";
    closePanel();
    // Together with the 2.1 seconds above this makes 3.1 game seconds, just past the purchase
    // wait; time spent in the open panel adds nothing.
    play->game.stepSeconds(1);
    play->game.tapObject(names::CardButton);
    play->game.tapObject("Card1");
    EXPECT_EQ(money(), before - 15);
}

TEST_F(Cards, AnEggFromTheBuyButtonLeavesTheCardsOnSale) {
    open(100, {{keys::isUnlockedKey(1), 1}});
    closePanel();
    play->game.tapObject(names::BuyDino);
    // Longer than the three-second wait after a card purchase, so this checks that an egg leaves
    // no lasting lock. The egg costs 10 and card 1 costs 15: 100, 90, 75.
    play->game.stepSeconds(5);
    ASSERT_EQ(money(), 90);
    play->game.tapObject(names::CardButton);
    play->game.tapObject("Card1");
    EXPECT_EQ(money(), 75);
    EXPECT_NE(world().find(names::dinoName(1)), nullptr);
}

TEST_F(Cards, ThePanelPausesEvenABoostWhichGoesOnOnceItCloses) {
    open(50);
    closePanel();
    play->game.stepFrames(1);
    EXPECT_EQ(play->timeScale(), 1);
    play->tapSpeed(3);
    play->game.stepFrames(1);
    EXPECT_EQ(play->timeScale(), 4);
    play->game.tapObject(names::CardButton);
    // At speed four these 120 frames would be eight game seconds, so a boost that ran on during
    // the pause would be over by the check after closing.
    play->game.stepFrames(120);
    EXPECT_EQ(play->timeScale(), 0);
    closePanel();
    play->game.stepFrames(1);
    EXPECT_EQ(play->timeScale(), 4) << "the boost's three seconds did not run while paused";

    auto& stages = *world().find(names::Stages)->getComponent<StageControl>();
    // The flag is set by hand, and the panel is closed at this point, so a tap that got through
    // would show as an open panel.
    stages.onStageChange = true;
    play->game.tapObject(names::CardButton);
    EXPECT_FALSE(panel().isOpen) << "not during a stage change";
}

TEST_F(Cards, TheCarouselEasesToTheCardNearestToWhereTheBarWasLetGo) {
    open(50);
    hl::SceneObject& bar = *world().find("Scrollbar");
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(hl::screenRectOf(bar, x, y, w, h));
    play->game.press({x + w * 0.42f, y + h / 2});
    // Read before the release, because the bar starts to move to a card afterwards.
    const float letGo = bar.getComponent<hl::Scrollbar>()->value();
    play->game.release();
    // The open panel holds game time at zero, so the easing has to advance without it.
    play->game.stepFrames(120);
    // Eight cards give stops at multiples of 1/7. A bar let go at 0.40 gives 2.8, rounds to 3 and
    // should settle at 3/7, about 0.429.
    const float nearest = std::round(letGo * 7) / 7;
    // Let go exactly on a stop, the bar would pass the next check without moving.
    EXPECT_NE(letGo, nearest);
    EXPECT_NEAR(bar.getComponent<hl::Scrollbar>()->value(), nearest, 0.005f);
    // Cards stand 330 units apart, so the stop at 3/7 puts the row at -990.
    EXPECT_NEAR(card(1).parent()->localPosition().x, -nearest * 7 * 330, 2) << "the row slid with the bar";
}

} // namespace
} // namespace hatchline::testing
