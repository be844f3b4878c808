// The shipped levels' towers as a player finds them: beside the path, off the sand, their
// offer on screen in the view of the first stage and clear of the interface, its controls apart,
// and bought with a tap.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/TowerControl.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/ui/UiLayout.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hatchline;
using content_test::shipped;
using content_test::withMoney;

TEST(TowerSpots, EveryShippedTowerStandsBesideThePathWithItsOfferOnScreen) {
    const auto data = shipped();
    for (size_t level = 0; level < data->levels.size(); ++level) {
        SCOPED_TRACE(data->levels[level].name);
        hl::testing::GameDriver game(gameBuildList(data), withMoney(1000));
        game.loadScene(buildIndexOfLevel(*data, static_cast<int>(level)));
        game.stepFrames(2);
        hl::World& world = game.world();
        const auto* path = world.find(names::BattlePath)->getComponent<hl::BezierPathComponent>();
        ASSERT_EQ(world.findObjectsOfType<TowerControl>().size(), data->levels[level].towers.size());
        game.tapObject("FullscreenButton/StartButton");
        game.stepSeconds(0.3);
        for (size_t t = 0; t < data->levels[level].towers.size(); ++t) {
            const std::string name = "Tower" + std::to_string(t + 1);
            SCOPED_TRACE(name);
            hl::SceneObject* tower = world.find(name);
            ASSERT_NE(tower, nullptr);
            const hl::Vec3 at = tower->position();
            EXPECT_GT((path->closestPointOnPath(at) - at).length(), 3.f) << "off the sand";
            if (data->levels[level].towers[t].stage != 1) continue; // later stages have their own view
            std::optional<hl::Vec2> open = game.screenPointOf(name + "/Purchase/first/Open");
            ASSERT_TRUE(open);
            EXPECT_GT(open->x, 0);
            EXPECT_LT(open->x, 540);
            EXPECT_GT(open->y, 960 * 0.4f) << "above the board";
            EXPECT_LT(open->y, 960 - 60) << "below the money and the base's bar";
            // Nothing of the interface lies over it: a tap opens its offer.
            game.tapObject(name + "/Purchase/first/Open");
            EXPECT_TRUE(tower->findChild("Purchase/second")->activeInHierarchy());
            // Its controls lie apart on screen, so a press lands on one only.
            struct Rect {
                float x, y, w, h;
            };
            std::vector<std::pair<const char*, Rect>> controls;
            for (const char* control : {"Buy", "Free", "Close"}) {
                Rect r{};
                ASSERT_TRUE(hl::screenRectOf(*tower->findChild(std::string("Purchase/second/") + control),
                                             r.x, r.y, r.w, r.h));
                EXPECT_TRUE(r.x >= 0 && r.x + r.w <= 540) << control << " leaves the screen";
                for (const auto& [other, o] : controls)
                    EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                        << control << " overlaps " << other;
                controls.emplace_back(control, r);
            }
        }
    }
}

TEST(TowerSpots, ATapOnTheFirstLevelsTowerAndItsPriceBuildsIt) {
    hl::testing::GameDriver game(gameBuildList(shipped()), withMoney(1000));
    game.loadScene(1);
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.3);
    game.tapObject("Tower1/Purchase/first/Open");
    game.tapObject("Tower1/Purchase/second/Buy");
    EXPECT_FLOAT_EQ(game.store().getFloat("Money", 0), 900);
    hl::SceneObject* tower = game.world().find("Tower1");
    EXPECT_TRUE(tower->getComponent<TowerControl>()->hasBought);
    EXPECT_TRUE(tower->findChild("interact/Level1")->activeInHierarchy());
}
