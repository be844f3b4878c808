#include "content/interface/WheelInterface.h"

#include <cmath>
#include <string>

#include "content/interface/UiParts.h"
#include "content/looks/WheelLooks.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {
namespace {

const hl::Vec2 kCentre{0.5f, 0.5f};
constexpr float kDiscSize = 320;
// Far enough out that neighbouring labels, each upright in a 96 x 56 box, stay apart.
constexpr float kLabelRadius = 106;
constexpr float kSpinSpeed = 240;

std::string payoutText(int multiplier) {
    if (multiplier == 1 || multiplier == -1) return "EGG";
    return "x" + std::to_string(multiplier);
}

void buildDisc(hl::World& world, hl::SceneObject& wheel, const WheelSectors& sectors) {
    hl::SceneObject& anchor = ui::element(world, wheel, "anchor", kCentre, {0, 0}, {kDiscSize, kDiscSize});
    ui::image(anchor, hl::Color::bytes(250, 236, 200), hl::SpriteShape::Circle).raycastTarget = false;
    anchor.addComponent<hl::ContinuousRotation>().speed = kSpinSpeed;
    for (int i = 0; i < 6; ++i) {
        // The disc's z angle is 60 i + 30 when sector i is under the pointer, so its label sits
        // that far clockwise from the top.
        const float degrees = -(60.f * static_cast<float>(i) + 30.f);
        const float radians = degrees * 3.14159265f / 180.f;
        hl::SceneObject& line =
            ui::element(world, anchor, "Edge" + std::to_string(i + 1), kCentre, {0, 0}, {6, kDiscSize});
        ui::image(line, hl::Color::bytes(120, 90, 60)).raycastTarget = false;
        line.setLocalEulerAngles({0, 0, degrees + 30});
        const hl::Vec2 at{-std::sin(radians) * kLabelRadius, std::cos(radians) * kLabelRadius};
        hl::SceneObject& label =
            ui::element(world, anchor, "Sector" + std::to_string(i + 1), kCentre, at, {96, 56});
        const int multiplier = sectors.X_Multiple[static_cast<std::size_t>(i)];
        ui::text(label, payoutText(multiplier), 40,
                 multiplier == 1 || multiplier == -1 ? ui::kGreen : hl::Color::bytes(170, 60, 40));
        label.setLocalEulerAngles({0, 0, degrees});
        label.addComponent<KeepUpright>(); // read upright while the disc turns
    }
}

} // namespace

hl::SceneObject& buildWheel(hl::World& world, hl::SceneObject& successPanel, const WheelSectors& sectors) {
    hl::SceneObject& wheel =
        ui::element(world, successPanel, "Wheel", kCentre, {0, 270}, {kDiscSize, kDiscSize});
    buildDisc(world, wheel, sectors);
    // Over the rim, its tip just inside it: the label of the sector it picks stays readable.
    hl::SceneObject& pointer = ui::element(world, wheel, "Pointer", {0.5f, 1}, {0, 20}, {56, 60});
    ui::image(pointer, hl::Color::bytes(220, 60, 50), hl::SpriteShape::Arrow).raycastTarget = false;
    pointer.setLocalEulerAngles({0, 0, 180});

    // Between the total and the continue button; the disc sits between the title and the profit.
    // It says what it pays: the multiplier under the pointer, then the amount.
    hl::SceneObject& claim = ui::element(world, wheel, "claimBut", kCentre, {0, -520}, {480, 150});
    ui::image(claim, ui::kGreen, hl::SpriteShape::RoundedRect);
    claim.addComponent<hl::Button>();
    ui::text(ui::element(world, claim, "Caption", {0.5f, 1}, {0, -36}, {460, 50}), "CLAIM", 40);
    ui::text(ui::element(world, claim, "moneyText", {0.5f, 0}, {0, 46}, {460, 70}), "EGG", 60);
    return wheel;
}

} // namespace hatchline
