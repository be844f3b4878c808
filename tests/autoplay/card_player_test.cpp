// The player who uses the cards: it opens every card its balance opens, and when the board
// cannot hold an enemy off the launch point it buys the strongest card dino it can pay for,
// which marches from where the board's dinos do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/autoplay/AutoPlayer.h"
#include "app/runner/HeadlessRunner.h"
#include "board/CharacterManager.h"
#include "board/Grabber.h"
#include "content/scene/LevelScene.h"
#include "core/Keys.h"
#include "core/SceneNames.h"
#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"
#include "support/ShippedContent.h"
#include "support/TempDir.h"

namespace {

using hatchline::autoplay::AutoPlayer;
using hatchline::autoplay::Profile;

/// One level whose boss sends level-7 enemies at once, against a board of level-1 eggs and a
/// balance that opens cards 2 to 7 (card 8 opens at 8000).
std::shared_ptr<const hatchline::LevelData> overrunLevel() {
    hatchline::LevelData data = *hatchline::content_test::shipped();
    data.firstLevelMoney = 5000;
    data.cards._Price = {15, 30, 60, 120, 240, 480, 960, 1920};
    data.cards.openCardPrice = {1, 100, 250, 500, 1000, 2000, 4000, 8000};
    data.bonus.every = 0;
    hatchline::LevelScene level = data.levels.front();
    level.towers.clear();
    level.baseHealth = 5000;
    level.stages.front().bosses = {{100000, 10, 7, 0.5f, 0}};
    data.levels = {level};
    return std::make_shared<const hatchline::LevelData>(data);
}

struct Seen {
    int strongestOnPath = 0;
    float nearestToLaunchPoint = 1e9f;
};

Seen play(Profile profile, const hl::testing::TempDir& dir) {
    hl::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.fps = 30;
    options.seconds = 40;
    options.savePath = dir.file(std::string(hatchline::autoplay::profileName(profile)) + ".db");
    AutoPlayer player(AutoPlayer::Options{profile});
    Seen seen;
    hl::FrameHook hook = [&](hl::World& world, hl::ScriptPlayer& script, double now) {
        player.beforeFrame(world, script, now);
        hl::SceneObject* hub = world.find(hatchline::names::Grabber);
        auto* grab = hub ? hub->getComponent<hatchline::Grabber>() : nullptr;
        hl::SceneObject* launch = world.findWithTag(hatchline::tags::StartPoint);
        if (!grab || !launch) return;
        for (const auto& dino : grab->trueListCh)
            if (dino)
                if (const auto* numbers = dino->getComponent<hatchline::CharacterManager>()) {
                    if (numbers->_Level > seen.strongestOnPath)
                        seen.nearestToLaunchPoint = hl::distance(dino->position(), launch->position());
                    seen.strongestOnPath = std::max(seen.strongestOnPath, numbers->_Level);
                }
    };
    std::ostringstream out, err;
    EXPECT_EQ(hl::runHeadless(options, hatchline::gameBuildList(overrunLevel()), out, err, hook), 0)
        << err.str();
    return seen;
}

TEST(CardPlayer, OpensTheCardsItsBalanceOpensAndSendsTheStrongestWhenTheLaneIsLost) {
    hl::testing::TempDir dir;
    const Seen cards = play(Profile::Towers, dir);
    EXPECT_EQ(cards.strongestOnPath, 7) << "the strongest card its balance opened, bought as the enemy came";
    EXPECT_LT(cards.nearestToLaunchPoint, 3.f) << "it starts at the launch point";

    hl::Console console;
    console.setEcho(false);
    hl::KeyValueStore save(console);
    ASSERT_EQ(save.open(dir.file("towers.db")).status, hl::OpenStatus::Opened);
    for (int card = 2; card <= 7; ++card)
        EXPECT_EQ(save.getInt(hatchline::keys::isOpenKey(card), 0), 1) << "card " << card;
    EXPECT_EQ(save.getInt(hatchline::keys::isOpenKey(8), 0), 0) << "8000 is more than it ever had";

    EXPECT_LT(play(Profile::Greedy, dir).strongestOnPath, 5) << "the board alone sends what it merged";
}

} // namespace
