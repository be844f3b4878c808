// The shipped screens as a player reads them at 3:4, 9:16 and 9:19.5: every label of the HUD and
// of each panel stays on screen, out of the banner strip, and clear of every other label; the
// start screen's words stay clear of the boss, and a passing notice covers nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EconomyPlay.h"
#include "content/interface/UiParts.h"
#include "content/scene/LevelScene.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "support/ShippedContent.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

// A rectangle in screen coordinates with x and y at its lower-left corner: y grows upward, which
// is why the boss test takes the health bar's y minus the feet's as a height.
struct Box {
    std::string name;
    float x, y, w, h;
    // The comparisons are strict, so boxes that only share an edge do not overlap: with one from x
    // 0 to 10 and the next starting at x 10, 10 < 10 is false.
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

/// A card of the collection still face down shows its back over its face.
bool underACardBack(const hl::Text& text) {
    // The walk stops at the nearest ancestor in which a card back is found and answers there, so
    // the state of cards further up is not consulted. A label that belongs to the back itself is
    // not covered by it.
    for (const hl::SceneObject* o = text.object().parent(); o; o = o->parent())
        if (const hl::SceneObject* back = o->findChild(children::CardBack))
            return back->activeInHierarchy() && !text.object().isChildOf(back);
    // No ancestor holds a card back, so the label is not on a card.
    return false;
}

/// The labels a player sees under `root`: shown, with words, not faded out, not covered.
std::vector<Box> labelsUnder(hl::SceneObject& root) {
    // Names and rectangles are copied out, so the result describes the frame it was taken in and
    // must be gathered again after the game steps.
    std::vector<Box> out;
    for (hl::Text* text : root.getComponentsInChildren<hl::Text>(false)) {
        // An alpha of 0.05 or less counts as faded out, so a label near the end of a fade raises
        // no overlap.
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0.05f) continue;
        if (underACardBack(*text)) continue;
        Box b{text->object().name, 0, 0, 0, 0};
        // A label for which no screen rectangle can be had is left out rather than reported.
        if (hl::screenRectOf(text->object(), b.x, b.y, b.w, b.h)) out.push_back(b);
    }
    return out;
}

/// `carousel`: cards slid out past the sides, whole or in part, are left out (they slide in).
std::vector<std::string> faults(hl::World& world, std::vector<Box> labels, bool carousel = false) {
    // Faults are returned as text instead of failing here, so that each caller can add the screen
    // and the size. The labels come by value because the carousel filter removes entries from its
    // own copy.
    std::vector<std::string> out;
    const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    // The strip scales by the smaller of the two ratios to a 1080x1920 screen. At 540x720 that is
    // min(0.5, 0.375) = 0.375, at 540x1170 it is min(0.5, 0.609) = 0.5.
    const float strip = ui::kBannerStrip * std::min(w / 1080, h / 1920);
    const float slack = 1; // rounding of the layout
    // This must come before the checks below, or a card waiting beside the screen would count as
    // leaving it. Only the sides are forgiven: a card too high or too low is still reported.
    if (carousel) std::erase_if(labels, [&](const Box& b) { return b.x < 0 || b.x + b.w > w; });
    for (size_t i = 0; i < labels.size(); ++i) {
        const Box& a = labels[i];
        // The lower limit is the top of the banner strip, not 0, since the strip lies along the
        // bottom edge.
        if (a.x < -slack || a.x + a.w > w + slack || a.y < strip - slack || a.y + a.h > h + slack)
            out.push_back(a.name + " leaves the screen or enters the banner strip");
        // Starting at i + 1 compares each pair once and no label with itself. The slack applies to
        // the screen edges only, not to overlaps.
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (a.overlaps(labels[j])) out.push_back(a.name + " overlaps " + labels[j].name);
    }
    return out;
}

// The window size in pixels; the suite at the end of the file supplies the values.
struct Aspect {
    int width, height;
};

// Each test gets its own play at the size of its parameter. The helpers go through play_ on every
// call, so they follow along when a test puts a new play there.
class ScreenLayout : public ::testing::TestWithParam<Aspect> {
  protected:
    // Also called from inside a test to begin again from a fresh level; the assignment destroys
    // the play held before, so references into the old world must not be kept across it.
    void SetUp() override {
        EconomySetup setup;
        setup.money = 5000;
        play_ = std::make_unique<EconomyPlay>(setup, GetParam().width, GetParam().height);
    }
    hl::SceneObject& canvas() { return *play_->world().findWithTag(tags::Canvas); }
    /// The labels of the screen a player is on: the open panel's, or all of them.
    void expectClear(hl::SceneObject& root, const char* screen, bool carousel = false) {
        // ADD_FAILURE does not end the test, so one run lists every fault of the screen.
        for (const std::string& fault : faults(play_->world(), labelsUnder(root), carousel))
            ADD_FAILURE() << screen << " at " << GetParam().width << "x" << GetParam().height << ": "
                          << fault;
    }
    hl::SceneObject& notice() { return *canvas().findChild(names::NoVideoNotice); }
    /// The shown notice stays on screen and lies over none of the labels under `root`.
    void expectNoticeCoversNothing(hl::SceneObject& root, const char* screen) {
        Box shown{"notice", 0, 0, 0, 0};
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(hl::screenRectOf(*notice().findChild("Shown"), shown.x, shown.y, shown.w, shown.h));
        const std::string at = std::string(screen) + " at " + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height);
        // With a single box in the list no pair exists, so only the screen edges and the banner
        // strip are checked.
        for (const std::string& fault : faults(play_->world(), {shown}))
            ADD_FAILURE() << at << ": " << fault;
        // This walk does not go through labelsUnder: faded labels and those under a card back
        // count here too. The notice's own text is skipped, as it would lie inside the notice's
        // box.
        for (hl::Text* text : root.getComponentsInChildren<hl::Text>(false)) {
            if (text->object().isChildOf(&notice()) || !text->isActiveAndEnabled() || text->text.empty())
                continue;
            Box b{text->object().name, 0, 0, 0, 0};
            if (hl::screenRectOf(text->object(), b.x, b.y, b.w, b.h) && b.overlaps(shown))
                ADD_FAILURE() << at << ": the notice covers " << b.name << " \"" << text->text << "\"";
        }
    }
    std::unique_ptr<EconomyPlay> play_;
};

} // namespace

// The canvas is read as a whole both times, so anything left showing from the start screen would
// be caught against the labels of play.
TEST_P(ScreenLayout, TheStartScreenAndThePlayReadCleanly) {
    play_->game().stepFrames(2);
    expectClear(canvas(), "start screen");
    play_->start();
    play_->game().tapObject(EconomyPlay::platformPath(1));
    play_->game().stepSeconds(1);
    expectClear(canvas(), "play");
}

TEST_P(ScreenLayout, TheStartScreensWordsStayClearOfTheBoss) {
    play_->game().stepFrames(2);
    hl::testing::GameDriver& game = play_->game();
    const std::optional<hl::Vec2> foot = game.screenPointOf("BossPoint1/Bosses/Boss1");
    const std::optional<hl::Vec2> top = game.screenPointOf("BossPoint1/Bosses/Boss1/HealthBar");
    // Both points must exist before they are dereferenced below.
    ASSERT_TRUE(foot && top);
    // The boss as tall as it stands, from its feet to its health bar, and about as wide.
    const float tall = top->y - foot->y;
    // The width equals the height and is centred on the feet: feet at x 270 and a height of 200
    // give a box from 170 to 370.
    const Box boss{"boss", foot->x - tall / 2, foot->y, tall, tall};
    // A flat or upside-down box would overlap no label, and the loop below would then pass without
    // testing anything.
    ASSERT_GT(tall, 10) << "the boss stands in the view";
    for (const Box& label : labelsUnder(canvas()))
        EXPECT_FALSE(label.overlaps(boss))
            << label.name << " covers the boss at " << GetParam().width << "x" << GetParam().height;
}

TEST_P(ScreenLayout, TheNoVideoNoticeCoversNothingOnTheStartOrResultsScreen) {
    EconomySetup setup;
    setup.video = false;
    // Replaces the play from SetUp, which was built with the default video setting; here a press
    // on a video offer must find none.
    play_ = std::make_unique<EconomyPlay>(setup, GetParam().width, GetParam().height);
    play_->game().stepFrames(2);
    play_->game().tapObject("FullscreenButton/BoostOffer");
    play_->game().stepFrames(2);
    ASSERT_TRUE(notice().findChild("Shown")->activeInHierarchy()) << "the player is told";
    expectNoticeCoversNothing(canvas(), "start screen");

    play_->game().stepSeconds(3);
    play_->start();
    canvas().getComponent<UIManager>()->SuccesGame();
    // The claim button shows 2 s after the win, so the tap below needs this wait.
    play_->realSeconds(2.5);
    hl::SceneObject& results = *canvas().findChild(children::FullscreenSuccess);
    play_->game().tapObject(children::claimBut);
    play_->game().stepFrames(2);
    ASSERT_TRUE(notice().findChild("Shown")->activeInHierarchy()) << "the wheel's claim is answered";
    expectNoticeCoversNothing(results, "results screen");
    // Drawn over the results screen, not dimmed under it.
    const hl::UiFrame frame = hl::buildUiFrame(play_->world());
    // Gives the place of an object's first graphic in the frame's list, or -1 if it is not drawn.
    // Later entries are drawn on top, and a notice that is not drawn fails the comparison below.
    const auto at = [&](const hl::SceneObject& o) {
        for (size_t i = 0; i < frame.graphics.size(); ++i)
            if (&frame.graphics[i]->object() == &o) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(at(*notice().findChild("Shown")), at(results));
}

TEST_P(ScreenLayout, TheBonusRunsStartScreenAndPausePanelReadCleanly) {
    // The bonus run is a different scene, so this test drives a game of its own and takes only the
    // size from the fixture.
    auto data = content_test::shipped();
    const std::vector<BuildEntry> order = buildOrder(*data);
    const auto bonus = std::find_if(order.begin(), order.end(),
                                    [](const BuildEntry& e) { return e.kind == BuildEntry::Kind::Bonus; });
    // Must hold before the index is taken, as the entry's position in the build order is the scene
    // number to load.
    ASSERT_NE(bonus, order.end());
    hl::testing::DriverOptions options = content_test::withMoney(0);
    options.width = GetParam().width;
    options.height = GetParam().height;
    hl::testing::GameDriver game(gameBuildList(data), options);
    game.loadScene(static_cast<int>(bonus - order.begin()));
    game.stepFrames(2);
    hl::World& world = game.world();
    // Does the work of expectClear for this test's own world, since expectClear reads the world of
    // play_.
    auto report = [&](const char* screen, hl::SceneObject& root) {
        for (const std::string& fault : faults(world, labelsUnder(root)))
            ADD_FAILURE() << screen << " at " << GetParam().width << "x" << GetParam().height << ": "
                          << fault;
    };
    report("bonus run's start screen", *world.findWithTag(tags::Canvas));
    game.tapObject("FullscreenButton/StartButton");
    game.stepSeconds(0.5);
    game.tapObject("PauseButton");
    game.stepFrames(2);
    report("bonus run's pause panel", *world.find("PausePanel"));
}

TEST_P(ScreenLayout, TheCardPanelReadsCleanly) {
    play_->start();
    play_->game().tapObject(names::CardButton);
    play_->realSeconds(1);
    // Passing true leaves out cards beyond the sides of the screen, which the panel slides in
    // later.
    expectClear(*canvas().findChild(names::CardPanel), "card panel", true);
}

TEST_P(ScreenLayout, BothResultsScreensReadCleanly) {
    for (const bool won : {true, false}) {
        // Each pass needs a level not yet decided; without this the loss would be played on the
        // world that was already won.
        SetUp();
        play_->start();
        auto* ui = canvas().getComponent<UIManager>();
        if (won)
            ui->SuccesGame();
        else
            ui->FailGame();
        play_->realSeconds(2.5); // the button shows 2 s later
        const char* panel = won ? children::FullscreenSuccess : children::FullscreenFail;
        expectClear(*canvas().findChild(panel), panel);
    }
}

TEST_P(ScreenLayout, TheWheelsPointerLeavesEverySectorsLabelReadable) {
    play_->start();
    canvas().getComponent<UIManager>()->SuccesGame();
    hl::SceneObject& wheel = *canvas().findChild(children::FullscreenSuccess)->findChild("Wheel");
    Box pointer{"Pointer", 0, 0, 0, 0};
    // The disc turns 4 degrees a frame: a second of frames brings every label under the pointer.
    for (int frame = 0; frame < 90; ++frame) {
        play_->game().stepFrames(1);
        // The pointer's rectangle is read anew each frame, next to the labels of the same frame,
        // so both belong to one moment. The 90 frames at 4 degrees make 360, one full turn.
        ASSERT_TRUE(
            hl::screenRectOf(*wheel.findChild("Pointer"), pointer.x, pointer.y, pointer.w, pointer.h));
        for (const Box& label : labelsUnder(*wheel.findChild("anchor")))
            if (label.overlaps(pointer)) {
                ADD_FAILURE() << "the pointer covers " << label.name << " at " << GetParam().width << "x"
                              << GetParam().height;
                // Stops at the first hit, or the same label would be reported for each frame it
                // stays under the pointer.
                return;
            }
    }
}

// The three sizes are 3:4, 9:16 and 9:19.5 at one width: 540 / 9 = 60, and 60 * 19.5 = 1170.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, ScreenLayout,
                         ::testing::Values(Aspect{540, 720}, Aspect{540, 960}, Aspect{540, 1170}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with an x, as in 540x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
