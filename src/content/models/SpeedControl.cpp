/*
 * Builds the pressable speed disc, its floating label with hidden arrows, and the streaks beside
 * the board. The disc and label hang together under one object that is attached to the rig, while
 * the streaks go under an effect object the rig must already hold. Nothing here reacts to a press:
 * the code only sets up the collider and the starting visibility.
 */
#include "content/models/SpeedControl.h"

#include <string>

#include "content/interface/UiParts.h"
#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

namespace pm = hl::procedural;
using hl::Vec3;

// Right of the path, between the launch point and the board, clear of both.
constexpr Vec3 kSpeedPoint{5, 0.4f, -0.5f};
// Big enough for a thumb at 540 x 960.
constexpr float kTapRadius = 1.4f;
const hl::Color kSpeedColor = hl::Color::bytes(250, 170, 40);

void buildIndicator(hl::World& world, hl::SceneObject& speed) {
    hl::SceneObject& image = world.createObject(names::SpeedUpImage, &speed);
    // Lifts the label well above the disc, whose top lies at about 0.36.
    image.setLocalPosition({0, 1.9f, 0});
    hl::WorldLabel::build(image, "SPEED", 60, 0.012f, 260, 180);
    // Child 0 is the text that the label's build has just made, so this must run before other
    // children could take that place. The inset of 90 gives it half of the 180 height, and the
    // arrows below take the other half.
    image.child(0)->getComponent<hl::RectTransform>()->stretch(0, 0, 0, 90);

    hl::SceneObject& arrows = world.createObject(children::SpeedArrows, &image);
    // Above the word, clear of the disc.
    arrows.addComponent<hl::RectTransform>().stretch(0, 90, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // The three arrows stand at x -70, 0 and 70; at 64 wide, they keep a gap of 6.
        hl::SceneObject& arrow = ui::element(world, arrows, "Arrow" + std::to_string(i + 1), {0.5f, 0.5f},
                                             {-70.f + 70.f * static_cast<float>(i), 0}, {64, 64});
        ui::image(arrow, ui::kGold, hl::SpriteShape::Arrow).raycastTarget = false;
    }
    arrows.setActive(false);
}

void buildStreaks(hl::World& world, hl::SceneObject& rig) {
    hl::SceneObject* effect = rig.findChild(children::SpeedVFX);
    // A rig without the effect object simply gets no streaks.
    if (!effect) return;
    // On the grass between the board and the launch point.
    effect->setPosition({0, 0.2f, -1.5f});
    const hl::Color streak = hl::Color::bytes(235, 248, 255);
    for (int i = 0; i < 6; ++i) {
        // Even numbers go left and odd ones right, so each pair shares a row. The first pair lies
        // at x 2.6 either side and z -1.2, the last at x 3.8 and z 1.0, fanning outwards.
        const float side = i % 2 == 0 ? -1.f : 1.f;
        const float x = side * (2.6f + 0.6f * static_cast<float>(i / 2));
        const float z = -1.2f + 1.1f * static_cast<float>(i / 2);
        parts::solid(world, *effect, "Streak" + std::to_string(i + 1), shapes::box({0.12f, 0.06f, 2.4f}),
                     streak, {x, 0, z});
    }
}

} // namespace

hl::SceneObject& buildSpeedControl(hl::World& world, hl::SceneObject& rig) {
    hl::SceneObject& speed = world.createObject(names::SpeedUpp);
    speed.setPosition(kSpeedPoint);
    // The position is set in world space before attaching, and `true` keeps it there whatever the
    // rig's own position is.
    speed.setParent(&rig, true);
    parts::solid(world, speed, "Base", shapes::cylinder(0.3f, 1.05f, 28), parts::shade(kSpeedColor, 0.7f));
    parts::solid(world, speed, "Top", shapes::cylinder(0.12f, 0.85f, 28), kSpeedColor, {0, 0.3f, 0});
    auto& press = speed.addComponent<hl::SphereCollider>();
    // Reaches past the visible disc, whose radius is 1.05, so a near miss still counts.
    press.radius = kTapRadius;
    buildIndicator(world, speed);
    buildStreaks(world, rig);
    return speed;
}

} // namespace hatchline
