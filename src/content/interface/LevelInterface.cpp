#include "content/interface/LevelInterface.h"

#include <string>

#include "content/interface/OffersInterface.h"
#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/math/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

using hl::Vec2;
const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1};

hl::SceneObject& buildMoneyCounter(hl::World& world, hl::SceneObject& canvas, LevelInterface& out) {
    hl::SceneObject& money = ui::element(world, canvas, names::MoneyUI, kTopLeft, {195, -85}, {330, 110});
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
    hl::SceneObject& levelBar = ui::element(world, canvas, names::LevelBar, kTop, {0, -85}, {300, 110});
    ui::image(levelBar, ui::kPanel, hl::SpriteShape::RoundedRect);
    ui::text(ui::filling(world, levelBar, "LevelText"), "LVL 1", 60);

    hl::SceneObject& hint =
        ui::element(world, canvas, names::StartController, kCentre, {0, 520}, {1000, 300});
    ui::text(ui::element(world, hint, "Title", kCentre, {0, 60}, {1000, 140}), "HATCHLINE", 120, ui::kGold);
    ui::text(ui::element(world, hint, "Hint", kCentre, {0, -60}, {1000, 90}),
             "Buy eggs, merge twins, hatch them on the path", 44);

    // The whole screen starts the level, except the upgrade lines drawn above it.
    hl::SceneObject& fullscreen = ui::filling(world, canvas, children::FullscreenButton);
    hl::SceneObject& start = ui::filling(world, fullscreen, children::StartButton);
    ui::image(start, hl::Color::white().withAlpha(0.f));
    start.addComponent<hl::Button>();
    hl::SceneObject& call = ui::element(world, start, "TapText", kCentre, {0, 120}, {900, 140});
    ui::text(call, "TAP TO START", 96, hl::Color::white());
    ui::image(ui::element(world, start, "Hand", kCentre, {0, -40}, {150, 150}), hl::Color::white(),
              hl::SpriteShape::Hand)
        .raycastTarget = false;
    out.startButton = &start;
}

void buildUpgradeLines(hl::World& world, hl::SceneObject& canvas, const LevelData& data,
                       LevelInterface& out) {
    hl::SceneObject& lines =
        ui::element(world, canvas, names::UpgradeButtons, kBottom, {0, 460}, {1040, 300});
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

hl::SceneObject& buildResults(hl::World& world, hl::SceneObject& canvas, const char* name, const char* title,
                              hl::Color titleColor, const char* coinName, const char* totalName,
                              const char* buttonLabel, hl::Color buttonColor) {
    hl::SceneObject& panel = ui::filling(world, canvas, name);
    ui::image(panel, hl::Color::bytes(10, 14, 24, 190)); // dims the play and takes its presses
    ui::text(ui::element(world, panel, "Title", kCentre, {0, 430}, {1000, 160}), title, 110, titleColor);
    ui::image(ui::element(world, panel, "Badge", kCentre, {0, 210}, {220, 220}), titleColor,
              std::string_view(name) == children::FullscreenSuccess ? hl::SpriteShape::Star
                                                                    : hl::SpriteShape::Circle)
        .raycastTarget = false;
    ui::text(ui::element(world, panel, coinName, kCentre, {0, 0}, {900, 120}), "+0$", 96, ui::kGold);
    hl::SceneObject& total = ui::element(world, panel, "Total", kCentre, {0, -130}, {600, 90});
    ui::image(ui::element(world, total, "Coin", {0, 0.5f}, {120, 0}, {70, 70}), hl::Color::white(),
              hl::SpriteShape::Coin)
        .raycastTarget = false;
    ui::text(ui::element(world, total, totalName, {0, 0.5f}, {340, 0}, {360, 90}), "0$", 64,
             hl::Color::white(), true, hl::TextAlign::Left);
    hl::SceneObject& holder = ui::filling(world, panel, children::FullscreenButton);
    hl::SceneObject& press = ui::element(world, holder, "Button", kCentre, {0, -420}, {560, 170});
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

    hl::SceneObject& buy = ui::element(world, canvas, names::BuyDino, kBottom, {0, 120}, {440, 160});
    ui::button(world, buy, ui::kOrange, hl::floatText(data.buyPrice) + "$", 72);
    ui::image(ui::element(world, buy, "Egg", {0, 0.5f}, {70, 0}, {80, 100}), hl::Color::bytes(255, 243, 176),
              hl::SpriteShape::Circle)
        .raycastTarget = false;
    out.buyDino = &buy;

    // The upgrade-scene button shows once the level starts (it grows to full size then).
    hl::SceneObject& upgradeSlots =
        ui::element(world, canvas, names::UpgradeSlots, {1, 0}, {-160, 120}, {280, 160});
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

void raisePanels(hl::SceneObject& canvas) {
    for (const char* name :
         {names::CardOpen, names::CardPanel, children::FullscreenSuccess, children::FullscreenFail})
        if (hl::SceneObject* panel = canvas.findChild(name)) panel->setSiblingIndex(canvas.childCount() - 1);
}

} // namespace hatchline
