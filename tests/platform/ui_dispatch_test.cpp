// Pointer dispatch: which button a press reaches, when a click fires, scrollbar drags.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldLabel.h"
#include "ui_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// Bands of overlapping widgets, in reference pixels of a 1080x1920 canvas shown at 540x960.
struct DispatchScene : UiWorld {
    std::vector<std::string> clicks;

    DispatchScene() {
        // A second canvas made first: its sorting order, not the hierarchy, puts it on top.
        SceneObject& topRoot = world.createObject("TopCanvas");
        topRoot.addComponent<Canvas>().sortingOrder = 1;
        topRoot.setSiblingIndex(0);

        // y 0..300: two buttons overlapping in x 300..600; the later sibling is on top.
        button("Back", nullptr, 0, 0, 600, 300, &clicks);
        box("Icon", world.find("Back"), 50, 50, 100, 100).addComponent<Image>(); // bubbles to Back
        button("Front", nullptr, 300, 0, 600, 300, &clicks);
        // y 400..700: a plain image over a button hides it; a dead button over a live one too.
        button("UnderOverlay", nullptr, 0, 400, 300, 300, &clicks);
        box("Overlay", nullptr, 0, 400, 300, 300).addComponent<Image>();
        button("Live", nullptr, 600, 400, 300, 300, &clicks);
        button("Dead", nullptr, 600, 400, 300, 300, &clicks).interactable = false;
        // y 800..1100: an inactive button is not there; a disabled button takes nothing.
        button("Live2", nullptr, 0, 800, 300, 300, &clicks);
        button("Hidden", nullptr, 0, 800, 300, 300, &clicks).object().setActive(false);
        button("Off", nullptr, 600, 800, 300, 300, &clicks).setEnabled(false);
        // y 1200..1500: a group that lets presses through, a group that is not interactable.
        button("Below", nullptr, 0, 1200, 300, 300, &clicks);
        SceneObject& ghosts = box("Ghosts", nullptr, 0, 0, 1080, 1920);
        ghosts.addComponent<CanvasGroup>().blocksRaycasts = false;
        button("Ghost", &ghosts, 0, 1200, 300, 300, &clicks);
        SceneObject& frozen = box("FrozenGroup", nullptr, 0, 0, 1080, 1920);
        frozen.addComponent<CanvasGroup>().interactable = false;
        button("Frozen", &frozen, 600, 1200, 300, 300, &clicks);
        // y 1600..1900: the top canvas wins over a button of the lower canvas.
        button("Hud", nullptr, 0, 1600, 300, 300, &clicks);
        button("Modal", &topRoot, 0, 1600, 300, 300, &clicks);
    }
};

} // namespace

TEST(UiDispatch, APressReachesTheTopmostButtonThatTakesIt) {
    DispatchScene ui;
    struct Case {
        Vec2 at;
        const char* clicked; // "" for none
    } cases[] = {
        {{150, 150}, "Back"},   {{100, 100}, "Back"}, {{450, 150}, "Front"},  {{800, 150}, "Front"},
        {{150, 550}, ""},       {{750, 550}, ""},     {{150, 950}, "Live2"},  {{750, 950}, ""},
        {{150, 1350}, "Below"}, {{750, 1350}, ""},    {{150, 1750}, "Modal"}, {{1000, 1000}, ""},
    };
    for (const Case& c : cases) {
        ui.clicks.clear();
        ui.tap(c.at);
        std::vector<std::string> want;
        if (*c.clicked) want.push_back(c.clicked);
        EXPECT_EQ(ui.clicks, want) << "tap at " << c.at.x << "," << c.at.y;
    }
    auto& sys = UiSystem::of(ui.world);
    EXPECT_TRUE(sys.pointerOverInterface(ui.px({150, 550}))) << "the overlay image counts";
    EXPECT_FALSE(sys.pointerOverInterface(ui.px({1000, 1000})));
    EXPECT_EQ(ui.world.find("Frozen")->getComponent<Button>()->state(), Button::State::Disabled);
}

TEST(UiDispatch, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    DispatchScene ui;
    Button& back = *ui.world.find("Back")->getComponent<Button>();
    ui.down({150, 150});
    EXPECT_EQ(back.state(), Button::State::Pressed);
    ui.move({450, 150}); // onto Front, which covers Back there
    EXPECT_EQ(back.state(), Button::State::Selected) << "shows pressed only while the pointer is over it";
    ui.up({450, 150});
    EXPECT_TRUE(ui.clicks.empty()) << "pressed on Back, released on Front";

    ui.down({150, 150});
    ui.move({1000, 1000});
    ui.move({200, 200});
    ui.up({200, 200});
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"Back"}) << "wandering off and back still clicks";

    // A button made not interactable while held does not click.
    ui.clicks.clear();
    ui.down({150, 150});
    back.interactable = false;
    ui.up({150, 150});
    EXPECT_TRUE(ui.clicks.empty());

    // A finger does the same as the mouse, and leaves no hover behind when it lifts.
    Button& front = *ui.world.find("Front")->getComponent<Button>();
    ui.send(PointerEvent::Kind::TouchBegan, ui.px({800, 150}));
    EXPECT_EQ(front.state(), Button::State::Pressed);
    ui.send(PointerEvent::Kind::TouchEnded, ui.px({800, 150}));
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"Front"});
    ui.send(PointerEvent::Kind::TouchBegan, ui.px({1000, 1000}));
    ui.send(PointerEvent::Kind::TouchMoved, ui.px({800, 150}));
    ui.send(PointerEvent::Kind::TouchEnded, ui.px({800, 150}));
    ui.frames(1);
    EXPECT_EQ(front.state(), Button::State::Normal) << "a mouse resting there would highlight it";
    EXPECT_EQ(ui.clicks.size(), 1u) << "pressed elsewhere";
}

namespace {
struct Counter : ComponentBase<Counter> {
    int presses = 0;
    void onPress() { ++presses; }
};
} // namespace

TEST(UiDispatch, ListenersRemovalAndTemplateCopies) {
    UiWorld ui;
    std::vector<std::string> clicks;
    // Removing every listener from inside the click (a start button that works once).
    Button& once = ui.button("Once", nullptr, 0, 0, 300, 300, &clicks);
    once.onClick.addListener([&once] { once.onClick.removeAllListeners(); });
    ui.tap({150, 150});
    ui.tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Once"});

    // A template's button bound to a component inside the template: the copy calls the copy.
    SceneObject& tpl = ui.world.createTemplate("Offer");
    SceneObject& tplButton = ui.world.createObject("Buy", &tpl);
    tplButton.addComponent<RectTransform>().place({0, 0}, {0, 0}, {400, 0}, {300, 300});
    tplButton.addComponent<Image>();
    Counter& tplCounter = tpl.addComponent<Counter>();
    Button& b = tplButton.addComponent<Button>();
    b.onClick.addListener(tplCounter, &Counter::onPress);
    b.onClick.addListener([&clicks] { clicks.push_back("function listener"); });
    SceneObject& copy = ui.world.instantiate(tpl, ui.root);
    ui.tap({550, 150});
    EXPECT_EQ(copy.getComponent<Counter>()->presses, 1);
    EXPECT_EQ(tplCounter.presses, 0);
    EXPECT_EQ(clicks.size(), 1u) << "function listeners stay with the original";

    // A copy of a group that is not interactable stops its buttons on its own, after its
    // template (the only other group) is gone.
    SceneObject& frozenTpl = ui.world.createTemplate("FrozenOffer");
    frozenTpl.addComponent<CanvasGroup>().interactable = false;
    SceneObject& frozenButton = ui.world.createObject("FrozenBuy", &frozenTpl);
    frozenButton.addComponent<Button>();
    SceneObject& frozenCopy = ui.world.instantiate(frozenTpl, ui.root);
    ui.world.destroy(frozenTpl);
    ui.frames(1);
    EXPECT_FALSE(frozenCopy.findChild("FrozenBuy")->getComponent<Button>()->isInteractable());
}

TEST(UiDispatch, WorldSpaceButtonsArePressedThroughTheCamera) {
    UiWorld ui;
    std::vector<std::string> clicks;
    SceneObject& cam = ui.world.createObject("Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.setPosition({0, 0, -10});

    // A tower's price sign: 200x100 reference pixels at 0.01 units each, 10 units ahead.
    SceneObject& sign = ui.world.createObject("Sign");
    sign.setPosition({1, 0, 0});
    sign.setLocalScale({0.01f, 0.01f, 0.01f});
    sign.addComponent<RectTransform>().sizeDelta = {200, 100};
    sign.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    SceneObject& buy = ui.world.createObject("Buy", &sign);
    buy.addComponent<RectTransform>().stretch();
    buy.addComponent<Image>();
    buy.addComponent<Button>().onClick.addListener([&] { clicks.push_back("Buy"); });

    UiRect r = screenRect(buy);
    ASSERT_GT(r.w, 0);
    EXPECT_GT(r.center().x, 270.f) << "right of the screen centre, where the sign stands";
    const Vec2 centre = r.center() / ui.canvas->scaleFactor();
    ui.tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
    ui.tap(centre + Vec2{0, r.h * 1.5f});
    EXPECT_EQ(clicks.size(), 1u) << "above the sign";
    UiSystem& system = UiSystem::of(ui.world);
    EXPECT_FALSE(system.pointerOverScreenInterface(r.center())) << "the sign is not over the screen";

    // A screen-space button over the same spot is on top of every world-space canvas.
    ui.button("Hud", nullptr, centre.x - 50, centre.y - 50, 100, 100, &clicks);
    ui.tap(centre);
    EXPECT_EQ(clicks.back(), "Hud");
    EXPECT_TRUE(system.pointerOverScreenInterface(r.center()));
    EXPECT_FALSE(system.pointerOverScreenInterface(ui.px(centre + Vec2{0, 200})));
}

// Presses and hover find their element without a whole layout: that must be what the whole
// frame finds on top, over every kind of element, at every point.
TEST(UiDispatch, TheHitWithoutALayoutIsTheWholeFramesTopmost) {
    DispatchScene ui;
    SceneObject& cam = ui.world.createObject("Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.setPosition({0, 0, -10});
    for (float z : {0.f, 2.f}) { // a label that takes nothing before a sign with a button
        SceneObject& sign = ui.world.createObject("Sign");
        sign.setPosition({0, 0, z});
        sign.setLocalScale({0.01f, 0.01f, 0.01f});
        sign.addComponent<RectTransform>().sizeDelta = {400, 800};
        sign.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        SceneObject& face = ui.world.createObject("Face", &sign);
        face.addComponent<RectTransform>().stretch();
        face.addComponent<Image>().raycastTarget = z > 0;
        if (z > 0) face.addComponent<Button>();
    }
    ui.box("Turned", nullptr, 700, 1500, 200, 200).setLocalRotation(Quat::euler(0, 0, 30));
    ui.world.find("Turned")->addComponent<Image>();
    ui.box("Flat", nullptr, 0, 0, 1080, 1920).setLocalScale({1, 0, 1});
    ui.world.find("Flat")->addComponent<Image>();
    ui.frames(1);

    const UiFrame frame = buildUiFrame(ui.world);
    int hits = 0;
    for (float x = 5; x < 1080; x += 37)
        for (float y = 5; y < 1920; y += 41) {
            const Vec2 p = ui.px({x, y});
            const UiNode* whole = hitTest(frame, p);
            const UiHit hit = hitUnder(ui.world, p);
            ASSERT_EQ(hit.object, whole ? whole->object : nullptr) << x << "," << y;
            if (!whole) continue;
            ++hits;
            EXPECT_EQ(hit.canvas, frame.canvases[static_cast<size_t>(whole->canvas)].canvas);
        }
    EXPECT_GT(hits, 100);
}

namespace {
struct ScrollCase {
    ScrollbarDirection direction;
    int steps;
    float start;
    float pressX, dragX; // reference pixels along the track (which spans 40..1040)
    float pressValue, dragValue;
};
} // namespace

TEST(UiDispatch, ScrollbarsFollowTheDraggingPointer) {
    const ScrollCase cases[] = {
        // Handle 200 long, 800 of travel. Grabbed at its middle and dragged 400 right.
        {ScrollbarDirection::LeftToRight, 0, 0, 140, 540, 0, 0.5f},
        // Grabbed 50 off its middle: the grab point stays under the pointer.
        {ScrollbarDirection::LeftToRight, 0, 0, 190, 590, 0, 0.5f},
        // Pressed beside the handle: it jumps to centre under the pointer; dragged past the end.
        {ScrollbarDirection::LeftToRight, 0, 0, 840, 2000, 0.875f, 1},
        // Reversed: value 0 is at the right end.
        {ScrollbarDirection::RightToLeft, 0, 0, 940, 540, 0, 0.5f},
        // Five steps: 0.875 snaps to 1, the drag to 0.4375 snaps to 0.5.
        {ScrollbarDirection::LeftToRight, 5, 0, 840, 490, 1, 0.5f},
    };
    for (const ScrollCase& c : cases) {
        UiWorld ui;
        SceneObject& track = ui.box("Track", nullptr, 40, 100, 1000, 80);
        track.addComponent<Image>();
        SceneObject& handle = ui.world.createObject("Handle", &track);
        auto& handleRect = handle.addComponent<RectTransform>();
        handleRect.anchorMin = {0, 0};
        handleRect.anchorMax = {0, 1};
        handleRect.sizeDelta = {0, 0};
        handle.addComponent<Image>();
        Scrollbar& bar = track.addComponent<Scrollbar>();
        bar.direction = c.direction;
        bar.numberOfSteps = c.steps;
        bar.handleRect = &handleRect;
        bar.setValueWithoutNotify(c.start);
        std::vector<float> seen;
        bar.onValueChanged.addListener([&seen](float v) { seen.push_back(v); });

        const std::string what = "press " + std::to_string(c.pressX) + " drag " + std::to_string(c.dragX);
        ui.down({c.pressX, 140});
        EXPECT_NEAR(bar.value(), c.pressValue, 1e-4f) << what;
        ui.move({(c.pressX + c.dragX) / 2, 140});
        ui.move({c.dragX, 140});
        EXPECT_NEAR(bar.value(), c.dragValue, 1e-4f) << what;
        ui.up({c.dragX, 140});
        ui.move({40, 140});
        EXPECT_NEAR(bar.value(), c.dragValue, 1e-4f) << "released: the pointer no longer drags";
        ASSERT_FALSE(seen.empty()) << what;
        EXPECT_NEAR(seen.back(), c.dragValue, 1e-4f) << what;

        // The handle shows the value: 200 long, starting at value x 800 along the track.
        const float v = c.direction == ScrollbarDirection::RightToLeft ? 1 - bar.value() : bar.value();
        UiRect r = screenRect(handle);
        EXPECT_NEAR(r.x, (40 + v * 800) * 0.5f, 0.01f) << what;
        EXPECT_NEAR(r.w, 100, 0.01f) << what;
    }
}
