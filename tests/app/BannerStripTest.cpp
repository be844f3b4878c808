// The banner as the window draws it: in the strip the level keeps clear at the bottom, under
// none of the bottom buttons at any phone shape, and taking the presses that land on it.
#include <gtest/gtest.h>

#include <string>

#include "app/window/ServiceOverlay.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "support/GameDriver.h"
#include "support/ShippedContent.h"

using namespace hl;

TEST(BannerStrip, TheBannerFillsTheStripAndTheBottomButtonsStayClearOfItAtEveryAspect) {
    for (int height : {960, 1170, 720}) {
        SCOPED_TRACE("540x" + std::to_string(height));
        hl::testing::DriverOptions options;
        options.height = height;
        hl::testing::GameDriver game(hatchline::gameBuildList(hatchline::content_test::shipped()), options);
        game.loadScene(hatchline::kLoaderSceneIndex);
        game.stepSeconds(2.5); // the level is loaded and its banner shown
        const SimulatedAdNetwork& network = *services().simulatedAds();
        const std::vector<ServiceOverlay::Box> banners = ServiceOverlay::bannerBoxes(network, 540, height);
        ASSERT_EQ(banners.size(), 1u);
        const ServiceOverlay::Box& banner = banners[0];
        EXPECT_EQ(banner.y, 0);
        EXPECT_NEAR(banner.x + banner.w * 0.5f, 270, 0.5f) << "bottom centre";

        UiRect strip;
        SceneObject* stripObject = game.world().find(hatchline::names::BannerStrip);
        ASSERT_NE(stripObject, nullptr);
        ASSERT_TRUE(stripObject->getComponent<RectTransform>()->screenRect(strip));
        EXPECT_NEAR(strip.h, banner.h, 0.5f) << "the strip is the banner's height";
        EXPECT_EQ(strip.y, 0);
        for (const char* name :
             {hatchline::names::BuyDino, hatchline::names::CardButton, hatchline::names::UpgradeSlots}) {
            SCOPED_TRACE(name);
            UiRect button;
            ASSERT_TRUE(game.world().find(name)->getComponent<RectTransform>()->screenRect(button));
            EXPECT_GE(button.y, banner.y + banner.h) << "above the banner";
        }

        // A tap on the banner stays with the banner.
        ServiceOverlay overlay;
        std::vector<PointerEvent> events(2);
        events[0].kind = PointerEvent::Kind::MouseDown;
        events[1].kind = PointerEvent::Kind::MouseUp;
        for (PointerEvent& e : events) {
            e.x = banner.x + banner.w * 0.5f;
            e.y = banner.h * 0.5f;
        }
        overlay.route(game.world(), events);
        EXPECT_TRUE(events.empty());
    }
}
