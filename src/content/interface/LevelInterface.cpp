#include "content/interface/LevelInterface.h"

#include <string>

#include "content/interface/OffersInterface.h"
#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/math/Numbers.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

using hl::Vec2;
const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1};

hl::SceneObject& buildMoneyCounter(hl::World& world, hl::SceneObject& canvas, LevelInterface& out) {
    hl::SceneObject& money =
        ui::element(world, canvas, names::MoneyUI, kTopLeft, {195, ui::kTopRowY}, {330, 110});
    ui::image(money, ui::kPanel, hl::SpriteShape::RoundedRect);
    hl::SceneObject& coin = ui::element(world, money, "CoinIcon", {0, 0.5f}, {60, 0}, {84, 84});
    ui::image(coin, hl::Color::white(), hl::SpriteShape::Coin).raycastTarget = false;
    hl::SceneObject& label = ui::element(world, money, "MoneyText", {0, 0.5f}, {215, 0}, {220, 100});
    ui::text(label, "0", 64, hl::Color::white(), true, hl::TextAlign::Left);
    out.moneyText = &label;
    out.moneyTarget = &coin;
    return money;
}

hl::SceneObject& buildPickup(hl::World& world) {
    hl::SceneObject& pickup = world.createTemplate("MoneyPickup");
    pickup.addComponent<hl::RectTransform>().sizeDelta = {70, 70};
    ui::image(pickup, hl::Color::white(), hl::SpriteShape::Coin).raycastTarget = false;
    return pickup;
}

void buildStartScreen(hl::World& world, hl::SceneObject& canvas, LevelInterface& out) {
    // Under the money counter: the top middle holds the base's egg and bar.
    hl::SceneObject& levelBar =
        ui::element(world, canvas, names::LevelBar, kTopLeft, {165, ui::kSecondRowY}, {270, 80});
    ui::image(levelBar, ui::kPanel, hl::SpriteShape::RoundedRect);
    ui::text(ui::filling(world, levelBar, "LevelText"), "LVL 1", 50);

    // Under the far end of the path, where the first boss stands at every aspect, and over the
    // start offer; the hint is set on two even lines rather than wrapped by the box.
    hl::SceneObject& hint =
        ui::element(world, canvas, names::StartController, kCentre, {0, 430}, {1000, 230});
    // A plate of its own keeps the title readable over whatever the level puts there (a tower sign).
    ui::image(ui::element(world, hint, "Plate", kCentre, {0, 0}, {880, 250}), ui::kPanel.withAlpha(0.8f),
              hl::SpriteShape::RoundedRect)
        .raycastTarget = false;
    ui::text(ui::element(world, hint, "Title", kCentre, {0, 50}, {1000, 130}), "HATCHLINE", 120, ui::kGold);
    ui::text(ui::element(world, hint, "Hint", kCentre, {0, -65}, {1000, 100}),
             "Buy eggs, merge twins,\nhatch them on the path", 42);

    // The whole screen starts the level, except the upgrade lines drawn above it.
    hl::SceneObject& fullscreen = ui::filling(world, canvas, children::FullscreenButton);
    hl::SceneObject& start = ui::filling(world, fullscreen, children::StartButton);
    ui::image(start, hl::Color::white().withAlpha(0.f));
    start.addComponent<hl::Button>();
    hl::SceneObject& call = ui::element(world, start, "TapText", kCentre, {0, 98}, {900, 140});
    ui::text(call, "TAP TO START", 96, hl::Color::white());
    ui::image(ui::element(world, start, "Hand", kCentre, {0, -40}, {150, 150}), hl::Color::white(),
              hl::SpriteShape::Hand)
        .raycastTarget = false;
    out.startButton = &start;
}

void buildUpgradeLines(hl::World& world, hl::SceneObject& canvas, const LevelData& data,
                       LevelInterface& out) {
    hl::SceneObject& lines =
        ui::element(world, canvas, names::UpgradeButtons, kBottom, {0, ui::kBottomRowY + 290}, {1040, 300});
    const char* names[] = {children::Upgrade1, children::Upgrade2, children::Upgrade3, children::Upgrade4};
    const hl::SpriteShape icons[] = {hl::SpriteShape::Star, hl::SpriteShape::Arrow, hl::SpriteShape::Coin,
                                     hl::SpriteShape::Hand};
    for (int i = 0; i < 4; ++i) {
        hl::SceneObject& line = ui::element(world, lines, names[i], {0.5f, 0.5f},
                                            {-390.f + 260.f * static_cast<float>(i), 0}, {235, 290});
        ui::image(line, hl::Color::bytes(52, 98, 160), hl::SpriteShape::RoundedRect);
        line.addComponent<hl::Button>();
        ui::image(ui::element(world, line, children::Image, kTop, {0, -70}, {100, 100}), hl::Color::white(),
                  icons[i])
            .raycastTarget = false;
        ui::text(ui::element(world, line, children::Level, kCentre, {0, -10}, {220, 60}), "LVL 1", 44);
        ui::image(ui::element(world, line, children::Money, kBottom, {-70, 50}, {56, 56}), hl::Color::white(),
                  hl::SpriteShape::Coin)
            .raycastTarget = false;
        ui::text(ui::element(world, line, children::MoneyAmount, kBottom, {25, 50}, {140, 60}),
                 std::to_string(data.upgrades.lines[static_cast<size_t>(i)].beginMoney), 44, ui::kGold, true,
                 hl::TextAlign::Left);
        line.setActive(false); // the line count decides which show
    }
    out.upgradeButtons = &lines;
}

/// Heights from the panel's centre, in reference pixels.
struct ResultsLayout {
    float title, badge, badgeSize, profit, total;
};
// The won level's wheel turns between the badge and the profit (its claim button under the
// total), so its title and badge stand higher than the lost level's.
constexpr ResultsLayout kWonLayout{640, 535, 110, 0, -120};
constexpr ResultsLayout kLostLayout{430, 210, 220, 0, -130};

/// The lost level's badge: the base's egg, cracked open, on a red disc.
void brokenEggBadge(hl::World& world, hl::SceneObject& badge) {
    const hl::Color crack = hl::Color::bytes(90, 40, 30);
    ui::image(ui::element(world, badge, "Egg", kCentre, {0, -4}, {120, 150}), hl::Color::bytes(250, 240, 214),
              hl::SpriteShape::Circle)
        .raycastTarget = false;
    const struct {
        Vec2 at;
        float length, degrees;
    } zigzag[] = {{{-38, 8}, 34, -50}, {{-14, 8}, 34, 50}, {{10, 8}, 34, -50}, {{34, 8}, 34, 50}};
    for (const auto& piece : zigzag) {
        hl::SceneObject& line = ui::element(world, badge, "Crack", kCentre, piece.at, {piece.length, 9});
        ui::image(line, crack).raycastTarget = false;
        line.setLocalEulerAngles({0, 0, piece.degrees});
    }
    // Two shards of shell fallen beside it.
    for (float side : {-1.f, 1.f}) {
        hl::SceneObject& shard = ui::element(world, badge, "Shard", kCentre, {side * 78, -62}, {34, 22});
        ui::image(shard, hl::Color::bytes(235, 222, 190), hl::SpriteShape::RoundedRect).raycastTarget = false;
        shard.setLocalEulerAngles({0, 0, side * 25});
    }
}

hl::SceneObject& buildResults(hl::World& world, hl::SceneObject& canvas, const char* name, const char* title,
                              hl::Color titleColor, const char* coinName, const char* totalName,
                              const char* buttonLabel, hl::Color buttonColor) {
    const bool won = std::string_view(name) == children::FullscreenSuccess;
    const ResultsLayout& at = won ? kWonLayout : kLostLayout;
    hl::SceneObject& panel = ui::filling(world, canvas, name);
    ui::image(panel, hl::Color::bytes(10, 14, 24, 190)); // dims the play and takes its presses
    // One line at 540 wide: the title is the first thing read.
    ui::text(ui::element(world, panel, "Title", kCentre, {0, at.title}, {1040, 130}), title, 92, titleColor);
    hl::SceneObject& badge =
        ui::element(world, panel, "Badge", kCentre, {0, at.badge}, {at.badgeSize, at.badgeSize});
    ui::image(badge, won ? titleColor : titleColor.withAlpha(0.85f),
              won ? hl::SpriteShape::Star : hl::SpriteShape::Circle)
        .raycastTarget = false;
    if (!won) brokenEggBadge(world, badge);
    ui::text(ui::element(world, panel, coinName, kCentre, {0, at.profit}, {900, 120}), "+0$", 96, ui::kGold);
    hl::SceneObject& total = ui::element(world, panel, "Total", kCentre, {0, at.total}, {600, 90});
    ui::image(ui::element(world, total, "Coin", {0, 0.5f}, {120, 0}, {70, 70}), hl::Color::white(),
              hl::SpriteShape::Coin)
        .raycastTarget = false;
    ui::text(ui::element(world, total, totalName, {0, 0.5f}, {340, 0}, {360, 90}), "0$", 64,
             hl::Color::white(), true, hl::TextAlign::Left);
    hl::SceneObject& holder = ui::filling(world, panel, children::FullscreenButton);
    hl::SceneObject& press = ui::element(world, holder, "Button", kCentre, {0, -440}, {560, 170});
    ui::button(world, press, buttonColor, buttonLabel, 76);
    holder.setActive(false);
    panel.setActive(false);
    return panel;
}

} // namespace

LevelInterface buildLevelInterface(hl::World& world, const LevelData& data) {
    LevelInterface out;
    hl::SceneObject& canvas = world.createObject("Canvas");
    canvas.tag = tags::Canvas;
    canvas.setLayer(world.layers().nameToLayer(layers::UI));
    canvas.addComponent<hl::Canvas>();
    out.canvas = &canvas;

    // The banner's strip first, under everything: an empty element that names the reserved
    // area; what sits at the bottom stands above it.
    static_assert(ui::kBannerStrip == hl::kBannerReferenceHeight, "the strip holds the banner");
    hl::SceneObject& strip = world.createObject(names::BannerStrip, &canvas);
    auto& stripRect = strip.addComponent<hl::RectTransform>();
    stripRect.anchorMin = {0, 0};
    stripRect.anchorMax = {1, 0};
    stripRect.pivot = {0.5f, 0};
    stripRect.sizeDelta = {0, ui::kBannerStrip};

    hl::SceneObject& buy =
        ui::element(world, canvas, names::BuyDino, kBottom, {0, ui::kBottomRowY}, {440, 160});
    ui::button(world, buy, ui::kOrange, hl::floatText(data.buyPrice) + "$", 72);
    ui::image(ui::element(world, buy, "Egg", {0, 0.5f}, {70, 0}, {80, 100}), hl::Color::bytes(255, 243, 176),
              hl::SpriteShape::Circle)
        .raycastTarget = false;
    out.buyDino = &buy;

    // The upgrade-scene button shows once the level starts (it grows to full size then).
    hl::SceneObject& upgradeSlots =
        ui::element(world, canvas, names::UpgradeSlots, {1, 0}, {-160, ui::kBottomRowY}, {280, 160});
    // The label names the mode a press switches to: "UpgradeSlots" while fighting, "EggBuy" after.
    ui::button(world, upgradeSlots, hl::Color::bytes(52, 98, 160), "UpgradeSlots", 36);
    upgradeSlots.setLocalScale({0, 0, 0});
    out.upgradeSlots = &upgradeSlots;

    out.moneyUI = &buildMoneyCounter(world, canvas, out);
    buildStartScreen(world, canvas, out);
    buildUpgradeLines(world, canvas, data, out);
    buildOffers(world, out, data);
    out.successPanel = &buildResults(world, canvas, children::FullscreenSuccess, "LEVEL COMPLETE", ui::kGold,
                                     children::CoinValue, children::TotalMoney, "CONTINUE", ui::kGreen);
    out.failPanel =
        &buildResults(world, canvas, children::FullscreenFail, "LEVEL FAILED", hl::Color::bytes(235, 86, 70),
                      children::CoinValueFail, children::TotalMoneyFail, "RETRY", ui::kOrange);
    buildNoVideoNotice(world, canvas);
    out.moneyPickup = &buildPickup(world);
    return out;
}

void setStartHint(hl::SceneObject& canvas, const std::string& hint) {
    hl::SceneObject* intro = canvas.findChild(names::StartController);
    hl::SceneObject* line = intro ? intro->findChild("Hint") : nullptr;
    if (auto* text = line ? line->getComponent<hl::Text>() : nullptr) text->text = hint;
}

void raisePanels(hl::SceneObject& canvas) {
    for (const char* name :
         {names::CardOpen, names::CardPanel, children::FullscreenSuccess, children::FullscreenFail})
        if (hl::SceneObject* panel = canvas.findChild(name)) panel->setSiblingIndex(canvas.childCount() - 1);
    // A notice answers a press on a panel too (the wheel's claim): over them all.
    if (hl::SceneObject* notice = canvas.findChild(names::NoVideoNotice))
        notice->setSiblingIndex(canvas.childCount() - 1);
}

void pressLooks(hl::World& world) {
    for (hl::SceneObject* root : world.roots())
        for (hl::Button* button : root->getComponentsInChildren<hl::Button>(true)) {
            button->colors.pressedColor = hl::Color::bytes(150, 150, 150);
            button->colors.fadeDuration = 0;
        }
}

} // namespace hatchline
