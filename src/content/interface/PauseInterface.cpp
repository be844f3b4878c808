/*
 * Builds the pause and settings screens on a separate canvas and hands back pointers to the parts
 * that other code has to drive. Nothing here links a click or reads a setting: the buttons are
 * bare, both panels start hidden, and the caller shows them through the returned struct. Both
 * panels come from screenPanel and their large buttons from panelButton, so a change to either
 * helper alters both screens. Build order sets the stacking: corner buttons first, then the pause
 * panel, then the settings.
 */
#include "content/interface/PauseInterface.h"

#include "content/interface/UiParts.h"
#include "core/SceneNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace hatchline {
namespace {

using hl::Vec2;
const Vec2 kTopRight{1, 1}, kCentre{0.5f, 0.5f};
// Under the base's bar and the stage markers, clear of the money and the level label.
const Vec2 kCornerButton{-95, -265};
// With its centre 95 in from the right edge and a half width of 62, the button keeps a margin of
// 33; it spans 203 to 327 below the top.
const Vec2 kCornerSize{124, 124};
constexpr hl::Color kDim = hl::Color::bytes(10, 14, 24, 200);
constexpr hl::Color kBlue = hl::Color::bytes(52, 98, 160);
constexpr hl::Color kCard = hl::Color::bytes(24, 30, 42);
constexpr hl::Color kRow = hl::Color::bytes(40, 50, 66);
// Over the guide's hints and everything the scene puts on its own canvas.
constexpr int kPauseSorting = 20;

// The pause button and the gear share this one spot, so only one of them should be active at a
// time; at build time that is the gear.
hl::SceneObject& cornerButton(hl::World& world, hl::SceneObject& canvas, const char* name) {
    hl::SceneObject& button = ui::element(world, canvas, name, kTopRight, kCornerButton, kCornerSize);
    ui::image(button, ui::kPanel, hl::SpriteShape::RoundedRect);
    button.addComponent<hl::Button>();
    return button;
}

hl::SceneObject& pauseButton(hl::World& world, hl::SceneObject& canvas) {
    hl::SceneObject& button = cornerButton(world, canvas, "PauseButton");
    // Each bar is 22 wide and centred 18 from the middle, so it runs from 7 to 29 and leaves a gap
    // of 14 between the two.
    for (float x : {-18.f, 18.f})
        ui::image(ui::element(world, button, "Bar", kCentre, {x, 0}, {22, 62}), hl::Color::white(),
                  hl::SpriteShape::RoundedRect)
            .raycastTarget = false;
    button.setActive(false); // the level shows it once play begins
    return button;
}

hl::SceneObject& gearButton(hl::World& world, hl::SceneObject& canvas) {
    hl::SceneObject& button = cornerButton(world, canvas, "SettingsGear");
    ui::image(ui::element(world, button, "Gear", kCentre, {0, 0}, {86, 86}), hl::Color::white(),
              hl::SpriteShape::Gear)
        .raycastTarget = false;
    return button;
}

// A full-screen panel that dims the play and takes every press on it, with an opaque card
// (centre, size) under its title and content, so nothing beneath shows through.
hl::SceneObject& screenPanel(hl::World& world, hl::SceneObject& canvas, const char* name, const char* title,
                             Vec2 cardCentre, Vec2 cardSize) {
    hl::SceneObject& panel = ui::filling(world, canvas, name);
    ui::image(panel, kDim);
    // The card takes no presses itself; one that misses the buttons lands on the dim panel behind
    // it.
    ui::image(ui::element(world, panel, "Card", kCentre, cardCentre, cardSize), kCard,
              hl::SpriteShape::RoundedRect)
        .raycastTarget = false;
    ui::text(ui::element(world, panel, "Title", kCentre, {0, 540}, {900, 160}), title, 110, ui::kGold);
    panel.setActive(false);
    return panel;
}

// The height y counts upward from the panel's centre. At 170 high, buttons need steps of more than
// 170: the pause panel's 200 leaves gaps of 30.
hl::SceneObject& panelButton(hl::World& world, hl::SceneObject& panel, const char* name, float y,
                             hl::Color color, const char* label) {
    hl::SceneObject& button = ui::element(world, panel, name, kCentre, {0, y}, {640, 170});
    ui::button(world, button, color, label, 70);
    return button;
}

void buildSettings(hl::World& world, hl::SceneObject& canvas, PauseInterface& out) {
    hl::SceneObject& panel = screenPanel(world, canvas, "SettingsPanel", "SETTINGS", {0, 20}, {980, 1340});
    struct Row {
        SettingsPanel::Switch setting;
        const char* label;
    };
    const Row rows[] = {{SettingsPanel::Switch::SoundEffects, "SOUND EFFECTS"},
                        {SettingsPanel::Switch::Music, "MUSIC"},
                        {SettingsPanel::Switch::Haptics, "VIBRATION"},
                        {SettingsPanel::Switch::ReducedMotion, "REDUCED MOTION"},
                        {SettingsPanel::Switch::Ads, "ADS"}};
    // Row centres run 330, 165, 0, -165, -330; rows 150 high at steps of 165 leave 15 between
    // them. After the loop y is -495, which puts "Done" at -555 with its lower edge at -640, just
    // inside the card's at -650. A sixth row would push it off the card unless the card grows too.
    float y = 330;
    for (const Row& row : rows) {
        // The label doubles as the object's name, so rewording a row also changes what a lookup by
        // name finds.
        hl::SceneObject& line = ui::element(world, panel, row.label, kCentre, {0, y}, {900, 150});
        ui::image(line, kRow, hl::SpriteShape::RoundedRect).raycastTarget = false;
        ui::text(ui::element(world, line, "Label", {0, 0.5f}, {320, 0}, {560, 100}), row.label, 54,
                 hl::Color::white(), true, hl::TextAlign::Left);
        hl::SceneObject& toggle = ui::element(world, line, "Switch", {1, 0.5f}, {-140, 0}, {220, 110});
        // Every switch is built green and "ON" whatever the setting's real state; the pair stored
        // below lets other code match the button to its setting.
        ui::button(world, toggle, ui::kGreen, "ON", 56);
        out.toggles.push_back({row.setting, &toggle});
        y -= 165;
    }
    out.close = &panelButton(world, panel, "Done", y - 60, kBlue, "DONE");
    out.settingsPanel = &panel;
}

} // namespace

PauseInterface buildPauseInterface(hl::World& world) {
    PauseInterface out;
    hl::SceneObject& canvas = world.createObject("PauseCanvas");
    canvas.setLayer(world.layers().nameToLayer(layers::UI));
    canvas.addComponent<hl::Canvas>().sortingOrder = kPauseSorting;
    out.gearButton = &gearButton(world, canvas);
    out.pauseButton = &pauseButton(world, canvas);
    // The card spans -330 to 670 from the centre, enough for the title above and for "Restart",
    // whose lower edge is at -285.
    hl::SceneObject& panel = screenPanel(world, canvas, "PausePanel", "PAUSED", {0, 170}, {800, 1000});
    out.resume = &panelButton(world, panel, "Resume", 200, ui::kGreen, "RESUME");
    out.settingsButton = &panelButton(world, panel, "Settings", 0, kBlue, "SETTINGS");
    out.restart = &panelButton(world, panel, "Restart", -200, ui::kOrange, "RESTART LEVEL");
    out.panel = &panel;
    buildSettings(world, canvas, out); // over the pause panel
    return out;
}

} // namespace hatchline
