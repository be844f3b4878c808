#include "content/looks/LevelBadge.h"

#include <cmath>
#include <string>

#include "battle/PathFollower.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

namespace hatchline {
namespace {

constexpr float kPixels = 96, kUnitsPerPixel = 0.01f;

} // namespace

void LevelBadge::start() {
    hl::SceneObject& badge = world().createObject("LevelBadge", &object());
    hl::Text& text =
        hl::WorldLabel::build(badge, std::to_string(level), 66.f, kUnitsPerPixel, kPixels, kPixels);
    text.bold = true;
    text.color = hl::Color::white();
    hl::SceneObject& disc = world().createObject("Disc", &badge);
    disc.setSiblingIndex(0); // under the number
    disc.addComponent<hl::RectTransform>().stretch();
    auto& image = disc.addComponent<hl::Image>();
    image.sprite = hl::SpriteShape::Circle;
    image.color = hl::Color{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 0.92f};
    image.raycastTarget = false;
    badge.setActive(false);
    badge_ = badge.handle();
}

void LevelBadge::lateUpdate() {
    hl::SceneObject* badge = badge_.get();
    if (!badge) return;
    const PathFollower* walker = getComponent<PathFollower>();
    const bool marching = walker && walker->enabled();
    if (badge->activeSelf() != marching) badge->setActive(marching);
    const hl::Camera* camera = hl::Camera::main();
    if (!marching || !camera) return;
    const float depth = std::max(1.f, camera->worldToScreenPoint(object().position()).z);
    const float tall = 2 * std::tan(camera->verticalFieldOfView() * hl::kDeg2Rad / 2) * depth * screenShare;
    // The label's scale is world units per reference pixel.
    const float unitsPerPixel = tall / kPixels;
    badge->setLocalScale({unitsPerPixel, unitsPerPixel, unitsPerPixel});
    badge->setLocalPosition({0, height + tall * 0.6f, 0});
}

} // namespace hatchline
