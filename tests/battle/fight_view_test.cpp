// The fight happens where the player can see it: through a played level of several stages,
// every boss of the stage being fought, every enemy on the path and every marching dino stand
// inside the screen and below the top bar, on phone shapes from 3:4 to 9:21; a grey launch point
// has the unit that greys it in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BattlePlay.h"
#include "app/autoplay/GreedyMoves.h"
#include "battle/StageControl.h"
#include "board/Grabber.h"
#include "board/StartingPoint.h"
#include "content/looks/BattleLooks.h"
#include "content/looks/LevelBadge.h"
#include "content/looks/ScreenSize.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/camera/Camera.h"
#include "platform/misc/VirtualCamera.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"
#include "support/player/GreedyPlayer.h"

using namespace hatchline;

namespace {

struct Screen {
    int width, height;
};

std::string describe(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

/// The first shipped level of several stages: one a player without upgrades gets through.
int longestLevel(const LevelData& data) {
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (data.levels[i].howManyStages > 1) return static_cast<int>(i);
    return 0;
}

struct Sighting {
    int checks = 0, bosses = 0, enemies = 0, allies = 0;
    /// Looks at the launch point: green, or grey with the unit that greys it in view.
    int green = 0, greyInView = 0;
    std::vector<std::string> misses;
};

class FightView {
  public:
    FightView(hl::testing::GameDriver& game, Sighting& seen) : game_(game), seen_(seen) {}

    void look() {
        hl::World& world = game_.world();
        auto* stages = world.findObjectOfType<StageControl>();
        auto* hub = world.findObjectOfType<Grabber>();
        auto* brain = world.findObjectOfType<hl::CameraBrain>();
        // The follow camera carries the view from one stage to the next; the rule holds for
        // the stage being fought.
        if (!stages || !hub || stages->onStageChange || (brain && brain->isBlending())) return;
        ++seen_.checks;
        const int index = stages->stageCount - 1;
        if (index < static_cast<int>(stages->bossPoints.size()))
            if (hl::SceneObject* point = stages->bossPoints[static_cast<size_t>(index)].get())
                for (hl::SceneObject* boss : point->child(0)->children())
                    if (boss->activeInHierarchy() && check(*boss, "boss")) ++seen_.bosses;
        for (const auto& enemy : hub->trueListEnem)
            if (enemy && check(*enemy, "enemy")) ++seen_.enemies;
        for (const auto& ally : hub->trueListCh)
            if (ally && check(*ally, "dino")) ++seen_.allies;
        if (auto* launch = world.findObjectOfType<StartingPoint>()) lookAtLaunchPoint(*launch, *hub);
    }

  private:
    /// A grey launch point has its reason on screen: the newest dino or the first enemy near it.
    void lookAtLaunchPoint(const StartingPoint& launch, const Grabber& hub) {
        if (launch.isAvailable) {
            ++seen_.green;
            return;
        }
        const hl::Vec3 at = launch.object().position();
        const hl::SceneObject* newest = hub.trueListCh.empty() ? nullptr : hub.trueListCh.back().get();
        const hl::SceneObject* first = hub.trueListEnem.empty() ? nullptr : hub.trueListEnem.front().get();
        // The point's state is from the last physics step; the unit may have walked on since.
        const float walked = 1;
        for (auto [unit, reach] : {std::pair{newest, launch.spacing}, std::pair{first, launch.enemyReach}})
            if (unit && hl::distance(unit->position(), at) < reach + walked &&
                check(const_cast<hl::SceneObject&>(*unit), "the unit that greys the launch point")) {
                ++seen_.greyInView;
                return;
            }
        if (seen_.misses.size() < 5)
            seen_.misses.push_back("the launch point is grey with no unit near it in view after " +
                                   std::to_string(game_.world().time().time) + " s");
    }

    /// The unit's feet and its health bar (over its head) are on screen, under the top bar.
    bool check(hl::SceneObject& unit, const char* kind) {
        hl::World& world = game_.world();
        const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
        const float scale = std::min(w / 1080, h / 1920); // the interface's scale
        const float topBar = h - kTopBarHeight * scale;
        std::vector<hl::Vec3> points{unit.position()};
        if (hl::SceneObject* bar = unit.findChild(children::HealthBar)) points.push_back(bar->position());
        for (hl::Vec3 p : points) {
            std::optional<hl::Vec2> at = game_.screenPointOfWorld(p);
            if (at && at->x >= 0 && at->x <= w && at->y >= 0 && at->y <= topBar) continue;
            if (seen_.misses.size() < 5)
                seen_.misses.push_back(
                    std::string(kind) + " " + unit.name + " at " +
                    (at ? std::to_string(at->x) + ", " + std::to_string(at->y) : "behind") + " after " +
                    std::to_string(world.time().time) + " s");
            return false;
        }
        return true;
    }

    /// The money counter, the base's bar and the stage markers, in reference pixels.
    static constexpr float kTopBarHeight = 200;
    hl::testing::GameDriver& game_;
    Sighting& seen_;
};

class FightViewTest : public ::testing::TestWithParam<Screen> {};

} // namespace

TEST_P(FightViewTest, BossesEnemiesAndMarchingDinosStayOnScreen) {
    auto data = content_test::shipped();
    const int level = longestLevel(*data);
    ASSERT_GE(data->levels[static_cast<size_t>(level)].howManyStages, 2);
    hl::testing::DriverOptions options = content_test::pastTheGuideWith(600);
    options.width = GetParam().width;
    options.height = GetParam().height;
    hl::testing::GameDriver game(gameBuildList(data), options);
    game.loadScene(buildIndexOfLevel(*data, level));
    hatchline::testing::GreedyPlayer player(game);
    Sighting seen;
    FightView view(game, seen);
    bool over = false;
    const uint64_t won = UIManager::OnSuccess().add([&] { over = true; });
    const uint64_t lost = UIManager::OnFail().add([&] { over = true; });
    game.stepFrames(2);
    game.tapObject(autoplay::kStartButton);
    int stageReached = 1;
    // To the result, or 150 s of looks at the board.
    for (int step = 0; step < 4 * 150 && !over; ++step) {
        player.act();
        game.stepSeconds(0.25);
        if (step % 2 == 0) view.look();
        if (auto* stages = game.world().findObjectOfType<StageControl>())
            stageReached = std::max(stageReached, stages->stageCount);
    }
    UIManager::OnSuccess().remove(won);
    UIManager::OnFail().remove(lost);

    std::string misses;
    for (const std::string& miss : seen.misses)
        misses += "\n  " + miss;
    EXPECT_TRUE(seen.misses.empty()) << describe(GetParam()) << ":" << misses;
    EXPECT_GE(stageReached, 2) << "the play never left the first stage";
    EXPECT_GT(seen.bosses, 0);
    EXPECT_GT(seen.enemies, 0);
    EXPECT_GT(seen.allies, 0);
    EXPECT_GT(seen.green, 0) << "the launch point never opened";
    EXPECT_GT(seen.greyInView, 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, FightViewTest,
                         ::testing::Values(Screen{540, 720}, Screen{540, 960}, Screen{540, 1170},
                                           Screen{1080, 2400}),
                         [](const auto& info) { return describe(info.param); });

// An enemy greys the launch point only in the nearest third of the stage, in plain view near it:
// while it walks down the rest of the lane a dino can still be sent to meet it.
TEST(LaunchPointView, AnEnemyGreysItOnlyOnceNearAndInView) {
    hatchline::testing::BattleSetup setup;
    setup.enemySpeed = -6;
    hatchline::testing::BattlePlay play(setup);
    play.start();
    hl::SceneObject& launch = *play.world().findWithTag(tags::StartPoint);
    const auto& point = *launch.getComponent<StartingPoint>();
    hl::SceneObject& enemy = play.enemyAt(1, play.launchDistance() + 55);
    float greyAt = -1;
    ASSERT_TRUE(play.until(
        [&] {
            greyAt = hl::distance(enemy.position(), launch.position());
            return !point.isAvailable;
        },
        15))
        << "the enemy never greyed it";
    EXPECT_LT(greyAt, 21.f) << "grey while the enemy was still far up the lane";
    EXPECT_GT(greyAt, 15.f) << "green until the enemy was all but on it";
    std::optional<hl::Vec2> seen = play.game().screenPointOfWorld(enemy.position());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->x > 0 && seen->x < 540 && seen->y > 0 && seen->y < 960);
}

// Far up the field the labels still read, and a dino's level badge at the boss leaves the boss in
// view: the badge follows the unit's size on screen down to a readable least, and steps aside.
TEST(FarLabelsView, BadgesAndMoneyAtTheBossReadAndLeaveItClear) {
    for (const Screen screen : {Screen{540, 960}, Screen{540, 1170}}) {
        SCOPED_TRACE(describe(screen));
        hatchline::testing::BattleSetup setup;
        setup.boss = {100000, 1, 1, 10000, 2}; // a long fight, nothing spawned
        setup.width = screen.width;
        setup.height = screen.height;
        hatchline::testing::BattlePlay play(setup);
        play.start();
        hl::Handle<hl::SceneObject> dino = play.launch();
        ASSERT_TRUE(dino);
        Boss& boss = play.boss();
        ASSERT_TRUE(play.until([&] { return boss.isAttacked; }, 20)) << "the dino reached the boss";
        play.game().stepSeconds(1.2); // a hit or two: money labels rise over the boss

        hl::World& world = play.world();
        const float width = static_cast<float>(screen.width);
        const float perUnit = pixelsPerUnitAt(world, dino->position());
        hl::SceneObject* badge = dino->findChild("LevelBadge");
        ASSERT_TRUE(badge && badge->activeInHierarchy());
        const auto* look = dino->getComponent<LevelBadge>();
        const float badgePixels = badge->localScale().x * 96 * perUnit; // 96 reference pixels
        EXPECT_GE(badgePixels, 0.03f * width) << "too small to read";
        EXPECT_LE(badgePixels, std::max(0.035f * width, look->height * perUnit)) << "larger than the dino";

        // The boss's feet, middle and health bar are not under the badge.
        std::optional<hl::Vec2> at = play.game().screenPointOfWorld(badge->position());
        ASSERT_TRUE(at);
        hl::SceneObject& bossObject = boss.object();
        for (hl::Vec3 p : {bossObject.position(), bossObject.findChild(names::RayLayer)->position(),
                           bossObject.findChild(children::HealthBar)->position()}) {
            std::optional<hl::Vec2> b = play.game().screenPointOfWorld(p);
            ASSERT_TRUE(b);
            EXPECT_FALSE(std::abs(b->x - at->x) < badgePixels / 2 && std::abs(b->y - at->y) < badgePixels / 2)
                << "the badge covers the boss at " << b->x << ", " << b->y;
        }

        int labels = 0;
        for (hl::SceneObject* label : world.findAllWithTag(tags::MoneyCnv)) {
            auto* text = label->child(0) ? label->child(0)->getComponent<hl::Text>() : nullptr;
            if (!label->activeInHierarchy() || !text || !label->getComponent<FloatingLabel>()) continue;
            ++labels;
            const float pixels =
                text->fontSize * label->localScale().x * pixelsPerUnitAt(world, label->position());
            EXPECT_GE(pixels, 0.029f * width) << "a money label too small to read";
        }
        EXPECT_GT(labels, 0) << "the dino's hits on the boss pay";
    }
}
