// The shipped screens as a player reads them at 3:4, 9:16 and 9:19.5: every label of the HUD and
// of each panel stays on screen, out of the banner strip, and clear of every other label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyPlay.h"
#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "flow/UIManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

using namespace hatchline;
using namespace hatchline::testing;

namespace {

struct Box {
    std::string name;
    float x, y, w, h;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

/// A card of the collection still face down shows its back over its face.
bool underACardBack(const hl::Text& text) {
    for (const hl::SceneObject* o = text.object().parent(); o; o = o->parent())
        if (const hl::SceneObject* back = o->findChild(children::CardBack))
            return back->activeInHierarchy() && !text.object().isChildOf(back);
    return false;
}

/// The labels a player sees under `root`: shown, with words, not faded out, not covered.
std::vector<Box> labelsUnder(hl::SceneObject& root) {
    std::vector<Box> out;
    for (hl::Text* text : root.getComponentsInChildren<hl::Text>(false)) {
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0.05f) continue;
        if (underACardBack(*text)) continue;
        Box b{text->object().name, 0, 0, 0, 0};
        if (hl::screenRectOf(text->object(), b.x, b.y, b.w, b.h)) out.push_back(b);
    }
    return out;
}

/// `carousel`: cards slid out past the sides, whole or in part, are left out (they slide in).
std::vector<std::string> faults(hl::World& world, std::vector<Box> labels, bool carousel = false) {
    std::vector<std::string> out;
    const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    const float strip = ui::kBannerStrip * std::min(w / 1080, h / 1920);
    const float slack = 1; // rounding of the layout
    if (carousel) std::erase_if(labels, [&](const Box& b) { return b.x < 0 || b.x + b.w > w; });
    for (size_t i = 0; i < labels.size(); ++i) {
        const Box& a = labels[i];
        if (a.x < -slack || a.x + a.w > w + slack || a.y < strip - slack || a.y + a.h > h + slack)
            out.push_back(a.name + " leaves the screen or enters the banner strip");
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (a.overlaps(labels[j])) out.push_back(a.name + " overlaps " + labels[j].name);
    }
    return out;
}

struct Aspect {
    int width, height;
};

class ScreenLayout : public ::testing::TestWithParam<Aspect> {
  protected:
    void SetUp() override {
        EconomySetup setup;
        setup.money = 5000;
        play_ = std::make_unique<EconomyPlay>(setup, GetParam().width, GetParam().height);
    }
    hl::SceneObject& canvas() { return *play_->world().findWithTag(tags::Canvas); }
    /// The labels of the screen a player is on: the open panel's, or all of them.
    void expectClear(hl::SceneObject& root, const char* screen, bool carousel = false) {
        for (const std::string& fault : faults(play_->world(), labelsUnder(root), carousel))
            ADD_FAILURE() << screen << " at " << GetParam().width << "x" << GetParam().height << ": "
                          << fault;
    }
    std::unique_ptr<EconomyPlay> play_;
};

} // namespace

TEST_P(ScreenLayout, TheStartScreenAndThePlayReadCleanly) {
    play_->game().stepFrames(2);
    expectClear(canvas(), "start screen");
    play_->start();
    play_->game().tapObject(EconomyPlay::platformPath(1));
    play_->game().stepSeconds(1);
    expectClear(canvas(), "play");
}

TEST_P(ScreenLayout, TheCardPanelReadsCleanly) {
    play_->start();
    play_->game().tapObject(names::CardButton);
    play_->realSeconds(1);
    expectClear(*canvas().findChild(names::CardPanel), "card panel", true);
}

TEST_P(ScreenLayout, BothResultsScreensReadCleanly) {
    for (const bool won : {true, false}) {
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

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ScreenLayout,
                         ::testing::Values(Aspect{540, 720}, Aspect{540, 960}, Aspect{540, 1170}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
