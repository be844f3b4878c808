// The fight happens where the player can see it: through a played level of several stages,
// every boss of the stage being fought, every enemy on the path and every marching dino stand
// inside the screen and below the top bar, on phone shapes from 3:4 to 9:21.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/GreedyMoves.h"
#include "battle/StageControl.h"
#include "board/Grabber.h"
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
    }

  private:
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
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, FightViewTest,
                         ::testing::Values(Screen{540, 720}, Screen{540, 960}, Screen{540, 1170},
                                           Screen{1080, 2400}),
                         [](const auto& info) { return describe(info.param); });
