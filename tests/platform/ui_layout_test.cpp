// Layout of interface rectangles through anchors, pivots, local scale and canvas scaling.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/UiSystem.h"
#include "ui_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

struct LayoutCase {
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale; // expected screen pixels per reference pixel
    // Expected screen rectangles in pixels.
    UiRect panel, badge, dot, bar;
};

} // namespace

TEST(UiLayout, AnchorsPivotsAndScaleAcrossScreens) {
    // clang-format off
    const LayoutCase cases[] = {
        // The window and the reference resolution: one layout, half and full size.
        {540, 960, ScreenMatchMode::Expand, 0, 0.5f,
         {20, 50, 500, 810}, {415, 805, 100, 50}, {440, 817.5f, 10, 10}, {0, 0, 540, 80}},
        {1080, 1920, ScreenMatchMode::Expand, 0, 1.f,
         {40, 100, 1000, 1620}, {830, 1610, 200, 100}, {880, 1635, 20, 20}, {0, 0, 1080, 160}},
        // A taller phone: the width decides, the extra height goes to the stretched panel.
        {1080, 2400, ScreenMatchMode::Expand, 0, 1.f,
         {40, 100, 1000, 2100}, {830, 2090, 200, 100}, {880, 2115, 20, 20}, {0, 0, 1080, 160}},
        // A wide desktop window: the height decides, the panel widens.
        {1280, 960, ScreenMatchMode::Expand, 0, 0.5f,
         {20, 50, 1240, 810}, {1155, 805, 100, 50}, {1180, 817.5f, 10, 10}, {0, 0, 1280, 80}},
        // Matching the height alone on the taller phone crops the reference width (864 left).
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f,
         {50, 125, 980, 2025}, {767.5f, 2012.5f, 250, 125}, {830, 2043.75f, 25, 25}, {0, 0, 1080, 200}},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        UiWorld ui(c.width, c.height);
        ui.canvas->screenMatchMode = c.mode;
        ui.canvas->matchWidthOrHeight = c.match;
        // Reference pixels: a panel inset 40 left/right, 100 below, 200 above.
        SceneObject& panel = ui.world.createObject("Panel", ui.root);
        panel.addComponent<RectTransform>().stretch(40, 100, 40, 200);
        // A badge hung from the panel's top-right corner, 10 in from it.
        SceneObject& badge = ui.world.createObject("Badge", &panel);
        badge.addComponent<RectTransform>().place({1, 1}, {1, 1}, {-10, -10}, {200, 100});
        // A half-scale copy of the badge (a pop-in at its midpoint) with a 40-pixel dot in its corner.
        SceneObject& pop = ui.world.createObject("Pop", &badge);
        pop.addComponent<RectTransform>().stretch();
        pop.setLocalScale({0.5f, 0.5f, 1});
        SceneObject& dot = ui.box("Dot", &pop, 0, 0, 40, 40);
        // A bar along the bottom edge, 160 high, spanning the width.
        SceneObject& bar = ui.world.createObject("Bar", ui.root);
        auto& barRect = bar.addComponent<RectTransform>();
        barRect.anchorMin = {0, 0};
        barRect.anchorMax = {1, 0};
        barRect.pivot = {0.5f, 0};
        barRect.sizeDelta = {0, 160};

        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " ";
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f) << at;
        expectRect(screenRect(panel), c.panel, at + "panel");
        expectRect(screenRect(badge), c.badge, at + "badge");
        expectRect(screenRect(dot), c.dot, at + "dot");
        expectRect(screenRect(bar), c.bar, at + "bar");
    }
}

TEST(UiLayout, SetSizeRotationAndWhatHasNoRectangle) {
    UiWorld ui(1080, 1920);
    SceneObject& panel = ui.world.createObject("Panel", ui.root);
    auto& stretched = panel.addComponent<RectTransform>().stretch(40, 0, 40, 0);
    stretched.setSize({600, 800});
    expectRect(screenRect(panel), {240, 560, 600, 800}, "stretched panel resized about its pivot");

    SceneObject& wheel = ui.box("Wheel", &panel, 100, 100, 300, 100);
    wheel.getComponent<RectTransform>()->setSize({200, 100});
    EXPECT_EQ(wheel.getComponent<RectTransform>()->sizeDelta, (Vec2{200, 100}));
    wheel.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    wheel.setLocalEulerAngles({0, 0, 90});
    // Centred on its pivot (now 100,100 in from the panel's corner), turned a quarter: the
    // bounds swap width and height.
    UiRect r = screenRect(wheel);
    EXPECT_NEAR(r.w, 100, 0.01f);
    EXPECT_NEAR(r.h, 200, 0.01f);
    EXPECT_NEAR(r.center().x, 240 + 100, 0.01f);
    EXPECT_NEAR(r.center().y, 560 + 100, 0.01f);

    float x, y, w, h;
    SceneObject& loose = ui.world.createObject("NotUnderACanvas");
    EXPECT_FALSE(screenRectOf(loose, x, y, w, h));
    wheel.setActive(false);
    EXPECT_FALSE(screenRectOf(wheel, x, y, w, h));
    wheel.setActive(true);
    ui.canvas->setEnabled(false);
    EXPECT_FALSE(screenRectOf(wheel, x, y, w, h));
}

// Labels come and go with their units in any order: the interface lists exactly the enabled ones.
TEST(UiLayout, CanvasesThatComeAndGoAreListedExactly) {
    UiWorld ui;
    std::vector<SceneObject*> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(&ui.world.createObject("Label" + std::to_string(i)));
        labels.back()->addComponent<Canvas>();
    }
    auto listed = [&] {
        std::vector<std::string> names;
        for (Canvas* c : UiSystem::of(ui.world).canvases())
            names.push_back(c->object().name);
        std::sort(names.begin(), names.end());
        return names;
    };
    labels[1]->setActive(false);
    ui.world.destroy(*labels[4]);
    ui.frames(1);
    labels[0]->getComponent<Canvas>()->setEnabled(false);
    labels[1]->setActive(true);
    labels[1]->setActive(true); // enabled twice, listed once
    SceneObject& copy = ui.world.instantiate(*labels[2]);
    labels[5]->setActive(false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Canvas", "Label1", "Label2", "Label2(Clone)", "Label3"}));
    ui.world.destroy(copy);
    ui.world.destroy(*labels[2]);
    ui.frames(1);
    labels[5]->setActive(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Canvas", "Label1", "Label3", "Label5"}));
}
