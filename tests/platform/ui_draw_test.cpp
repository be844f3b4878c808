// The interface part of the draw list: order, colours, sizes, world-space labels, fills.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/InterfaceDraw.h"
#include "platform/ui/WorldLabel.h"
#include "ui_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {
// Starts from an empty list on each call and runs no frame, so the result shows the world as it
// stands at that moment. A test that needs time to pass must step frames first.
DrawList drawn(World& world) {
    DrawList list;
    appendInterface(world, list);
    return list;
}
// Elements are told apart by the red channel of their colour.
Image& tagged(UiWorld& ui, const std::string& name, SceneObject* parent, float red, float alpha = 1) {
    // Each element is a 100x100 box in its parent's corner, so siblings overlap and only their
    // place in the list tells which is in front.
    Image& image = ui.box(name, parent, 0, 0, 100, 100).addComponent<Image>();
    image.color = {red, 1, 1, alpha};
    return image;
}
} // namespace

TEST(UiDraw, OrderAlphaAndScreenSizes) {
    UiWorld ui; // 540x960: half the reference size
    tagged(ui, "Bg", nullptr, 0.1f);
    SceneObject& group = ui.box("Group", nullptr, 0, 0, 1080, 1920);
    // This alpha multiplies into everything below the group: Icon's own 0.8 becomes 0.4, and Deep,
    // under a second 0.5 group, ends at 0.5 x 0.5 = 0.25.
    group.addComponent<CanvasGroup>().alpha = 0.5f;
    tagged(ui, "Icon", &group, 0.2f, 0.8f);
    Text& label = ui.box("Label", &group, 100, 200, 300, 60).addComponent<Text>();
    label.text = "57.5$";
    label.color = {0.3f, 1, 1, 1};
    SceneObject& inner = ui.box("Inner", &group, 0, 0, 100, 100);
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    tagged(ui, "Deep", &inner, 0.4f);
    // Left out: a fully transparent group, an inactive object, a disabled image, an empty label.
    SceneObject& invisible = ui.box("Invisible", nullptr, 0, 0, 100, 100);
    invisible.addComponent<CanvasGroup>().alpha = 0;
    // The three tagged elements left out share red 0.5, a value no drawn element has, so one that
    // slipped through would show up in the list of reds.
    tagged(ui, "InInvisible", &invisible, 0.5f);
    tagged(ui, "Inactive", nullptr, 0.5f).object().setActive(false);
    tagged(ui, "Disabled", nullptr, 0.5f).setEnabled(false);
    ui.box("EmptyLabel", nullptr, 0, 0, 10, 10).addComponent<Text>();
    // A rounded marker turned a quarter.
    SceneObject& marker = ui.box("Marker", nullptr, 100, 100, 200, 80);
    auto& rounded = marker.addComponent<RoundedImage>();
    rounded.color = {0.6f, 1, 1, 1};
    marker.setLocalEulerAngles({0, 0, 90});
    // A canvas made later but sorted below.
    SceneObject& back = ui.world.createObject("BackCanvas");
    back.addComponent<Canvas>().sortingOrder = -1;
    tagged(ui, "Backdrop", &back, 0.05f);

    DrawList list = drawn(ui.world);
    std::vector<float> reds, alphas;
    for (const UiDraw& d : list.screenUi) {
        // Rounding to hundredths lets the reds be compared exactly with the literals below,
        // whatever small error the colour multiplication leaves.
        reds.push_back(std::round(d.color.r * 100) / 100);
        alphas.push_back(d.color.a);
        EXPECT_FALSE(d.world);
    }
    // Backdrop comes first through its sorting order although it was made last. Within the other
    // canvas a parent's whole subtree comes before its next sibling, so Deep (0.4) precedes the
    // marker (0.6).
    EXPECT_EQ(reds, (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f}));
    // Stops the test on a wrong count, because the fixed indices below would otherwise read past
    // the end.
    ASSERT_EQ(alphas.size(), 6u);
    EXPECT_FLOAT_EQ(alphas[2], 0.4f) << "group alpha times the image's own";
    EXPECT_FLOAT_EQ(alphas[4], 0.25f) << "nested groups multiply";
    EXPECT_TRUE(list.worldUi.empty());

    const UiDraw& text = list.screenUi[3];
    EXPECT_EQ(text.kind, UiDraw::Kind::Text);
    EXPECT_EQ(text.text, "57.5$");
    EXPECT_FLOAT_EQ(text.fontSize, 20.f) << "40 reference pixels at half scale";
    EXPECT_FLOAT_EQ(text.x, 50.f);
    EXPECT_FLOAT_EQ(text.y, 100.f);
    EXPECT_FLOAT_EQ(text.w, 150.f);

    const UiDraw& m = list.screenUi[5];
    EXPECT_EQ(m.sprite, SpriteShape::RoundedRect);
    EXPECT_FLOAT_EQ(m.cornerRadius, 12.f);
    EXPECT_NEAR(m.rotation, 90.f, 1e-3f);
    EXPECT_NEAR(m.w, 100.f, 1e-3f) << "the unturned size; the turn is the rotation";
    EXPECT_NEAR(m.h, 40.f, 1e-3f);
}

TEST(UiDraw, ButtonTintFadesInRealTimeThroughItsStates) {
    UiWorld ui;
    ui.world.time().timeScale = 0; // a paused game still shows presses
    Button& buy = ui.button("Buy", nullptr, 0, 0, 400, 200, nullptr);
    buy.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // At 1/60 s a frame the fade takes six frames. Each pointer event runs one frame itself, so an
    // event followed by frames(6) gives the fade seven steps.
    buy.colors.fadeDuration = 0.1f;
    auto shown = [&] { return drawn(ui.world).screenUi.at(0).color; };
    ui.frames(1);
    EXPECT_EQ(shown(), Color::white()) << "no pointer has shown itself yet";
    ui.move({200, 100});
    ui.frames(6);
    EXPECT_EQ(buy.state(), Button::State::Highlighted);
    EXPECT_NEAR(shown().r, 245 / 255.f, 1e-5f) << "a mouse hovering";
    ui.move({600, 600});
    ui.frames(6);
    EXPECT_EQ(shown(), Color::white());

    ui.down({200, 100});
    // Only the frame run by the press has passed, about a sixth of the fade. A colour that jumped
    // would already be 0.5, and one that had not started would still be 1.
    const float firstStep = shown().r;
    EXPECT_GT(firstStep, 0.5f);
    EXPECT_LT(firstStep, 1.f);
    ui.frames(6);
    EXPECT_NEAR(shown().r, 0.5f, 1e-5f) << "pressed after the fade";

    ui.up({200, 100});
    ui.frames(6);
    EXPECT_NEAR(shown().r, 245 / 255.f, 1e-5f) << "selected after the click";

    buy.interactable = false;
    // Setting the flag sends no event and so runs no frame; the seventh frame here makes up for
    // it.
    ui.frames(7);
    EXPECT_NEAR(shown().r, 200 / 255.f, 1e-5f);
    EXPECT_NEAR(shown().a, 128 / 255.f, 1e-5f) << "disabled";
}

TEST(UiDraw, FillTweenEndsAtItsTarget) {
    UiWorld ui;
    Image& bar = ui.box("Health", nullptr, 0, 0, 600, 40).addComponent<Image>();
    bar.fillMethod = FillMethod::Horizontal;
    // Half a second is 30 frames. After 15 the fill must lie strictly between the target and full;
    // the 31st leaves one frame to spare for rounding before the exact check.
    bar.tweenFill(0.25f, 0.5f);
    ui.frames(15);
    EXPECT_GT(bar.fillAmount, 0.25f);
    EXPECT_LT(bar.fillAmount, 1.f);
    ui.frames(16);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
    const UiDraw d = drawn(ui.world).screenUi.at(0);
    EXPECT_EQ(d.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
}

TEST(UiDraw, WorldLabelsFaceTheCamera) {
    UiWorld ui;
    SceneObject& cam = ui.world.createObject("Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    // Tilted on two axes so that the camera's right and up differ from the world's; a label that
    // ignored the camera would fail the direction checks.
    cam.setEulerAngles({40, 30, 0});

    SceneObject& money = ui.world.createObject("MoneyLabel");
    money.setPosition({3, 30, 8});
    money.setEulerAngles({0, 90, 0}); // its own turn is replaced by the camera's
    Text& text = WorldLabel::build(money, "$12", 60, 0.05f);
    EXPECT_EQ(money.child(0)->getComponent<Text>(), &text);

    // No frame runs in this test, so the turn towards the camera has to be in place by the time
    // the list is built.
    DrawList list = drawn(ui.world);
    ASSERT_EQ(list.worldUi.size(), 1u);
    const UiDraw& d = list.worldUi[0];
    EXPECT_TRUE(d.world);
    EXPECT_EQ(d.text, "$12");
    EXPECT_FLOAT_EQ(d.fontSize, 60.f) << "canvas units; the model scales them";
    EXPECT_FLOAT_EQ(d.w, 400.f);
    // The rectangle is in the label's own space and centred on its origin: 400 wide, from -200 to
    // 200.
    EXPECT_FLOAT_EQ(d.x, -200.f);

    const Vec3 origin = d.model.transformPoint({0, 0, 0});
    // Subtracting the transformed origin removes the position and leaves one canvas unit as a
    // world vector. Its direction gives the label's turn and its length the scale, so at 0.05 the
    // 400 units span 20 in the world.
    const Vec3 along = d.model.transformPoint({1, 0, 0}) - origin;
    const Vec3 up = d.model.transformPoint({0, 1, 0}) - origin;
    EXPECT_NEAR(distance(origin, money.position()), 0, 1e-4f);
    // The dot product of two unit vectors reaches 1 only when they point the same way.
    EXPECT_NEAR(dot(along.normalized(), cam.right()), 1, 1e-4f);
    EXPECT_NEAR(dot(up.normalized(), cam.up()), 1, 1e-4f);
    EXPECT_NEAR(along.length(), 0.05f, 1e-6f);

    money.getComponent<WorldLabel>()->faceCamera = false;
    const UiDraw fixed = drawn(ui.world).worldUi.at(0);
    const Vec3 fixedAlong = fixed.model.transformPoint({1, 0, 0}) - fixed.model.transformPoint({});
    EXPECT_NEAR(dot(fixedAlong.normalized(), money.right()), 1, 1e-4f) << "its own turn again";
}
