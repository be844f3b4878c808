/*
 * Builds the battle's part of the screen on a canvas the caller supplies: a two-layer health bar,
 * a row of stage markers and a full-canvas flash. Three helpers each create their objects in the
 * world and store one root pointer in the shared result struct. Everything here is display only,
 * so each image gives up its raycasts and presses are not caught by it.
 */
#include "content/interface/BattleInterface.h"

#include <string>

#include "content/interface/UiParts.h"
#include "content/looks/BattleLooks.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

const hl::Vec2 kTopRight{1, 1};

void buildHealthBar(hl::World& world, hl::SceneObject& canvas, BattleInterface& out) {
    // Top right, beside the money: the middle of the top edge is where enemies come into view.
    hl::SceneObject& bar = ui::element(world, canvas, names::OurHealth, kTopRight, {-250, -85}, {400, 56});
    ui::image(bar, ui::kPanel, hl::SpriteShape::RoundedRect).raycastTarget = false;
    // Both layers get the same inset of 8, so a 400 by 56 bar leaves them 384 by 40 with the panel
    // showing as a border.
    auto fill = [&](const char* name, hl::Color color) {
        hl::SceneObject& o = world.createObject(name, &bar);
        o.addComponent<hl::RectTransform>().stretch(8, 8, 8, 8);
        hl::Image& image = ui::image(o, color);
        image.fillMethod = hl::FillMethod::Horizontal;
        image.raycastTarget = false;
    };
    // Created before the green layer and so drawn beneath it: the pale colour shows only where the
    // green is filled less far.
    fill(children::ImageBg2, hl::Color::bytes(255, 236, 160));
    fill(children::ImageBg, hl::Color::bytes(84, 214, 90));
    // The nest's egg beside the bar says whose health it is.
    hl::SceneObject& icon = ui::element(world, bar, "EggIcon", {0, 0.5f}, {-60, 0}, {70, 84});
    ui::image(icon, hl::Color::bytes(250, 240, 214), hl::SpriteShape::Circle).raycastTarget = false;
    out.ourHealth = &bar;
}

void buildStageMarkers(hl::World& world, hl::SceneObject& canvas, int markers, BattleInterface& out) {
    const float step = 90;
    // With 3 markers the width is 270 and the centre lies at -185, which puts the right edge at
    // -50, the same as the bar's (-250 + 200).
    const float width = step * static_cast<float>(markers);
    // Under the base's bar, right-aligned with it.
    hl::SceneObject& panel =
        ui::element(world, canvas, names::StageProgPanel, kTopRight, {-50 - width / 2, -160}, {width, 60});
    for (int i = 0; i < markers; ++i) {
        hl::SceneObject& marker = ui::element(world, panel, "Stage" + std::to_string(i + 1), {0, 0.5f},
                                              {step * (static_cast<float>(i) + 0.5f), 0}, {70, 40});
        auto& look = marker.addComponent<hl::RoundedImage>();
        look.cornerRadius = 20;
        look.color = ui::kGold.withAlpha(0.35f); // a finished stage turns opaque
        look.raycastTarget = false;
        marker.setActive(false);
    }
    out.stageProgress = &panel;
}

void buildRedFlash(hl::World& world, hl::SceneObject& canvas, BattleInterface& out) {
    hl::SceneObject& flash = ui::filling(world, canvas, names::RedBlurImage);
    // Alpha 0 keeps the flash invisible at the start although it covers the whole canvas.
    hl::Image& image = ui::image(flash, hl::Color::bytes(220, 30, 30, 0));
    image.raycastTarget = false;
    auto& animator = flash.addComponent<hl::Animator>();
    animator.states = {{"Idle", hl::Motion::None, 1, true, "", 0},
                       {"BlurAnim", hl::Motion::None, 0.5f, false, "", 0}};
    flash.addComponent<RedFlash>();
    out.redBlur = &flash;
}

} // namespace

BattleInterface buildBattleInterface(hl::World& world, hl::SceneObject& canvas, int markers) {
    BattleInterface out;
    buildHealthBar(world, canvas, out);
    buildStageMarkers(world, canvas, markers, out);
    // Built last, so the flash lies over the bar and the markers.
    buildRedFlash(world, canvas, out);
    return out;
}

} // namespace hatchline
