/*
 * Converts between screen pixels and the local coordinates of canvas elements. Both functions read
 * the rectangles as currently laid out and give nullopt when there is none.
 */
#include "flow/ScreenPlacement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hatchline {

std::optional<hl::Vec3> localPositionAt(const hl::SceneObject& element, hl::Vec2 screen) {
    const hl::SceneObject* parent = element.parent();
    const hl::Canvas* canvas = element.getComponentInParent<hl::Canvas>();
    if (!parent || !canvas) return std::nullopt;
    hl::UiRect area;
    if (auto* parentRect = parent->getComponent<hl::RectTransform>()) {
        if (!parentRect->screenRect(area)) return std::nullopt;
    } else {
        // An object without a rectangle fills its parent; the canvas root fills the screen.
        const hl::Vec2 size = canvas->canvasSize() * canvas->scaleFactor();
        area = {0, 0, size.x, size.y};
    }
    hl::Vec2 anchor{0.5f, 0.5f};
    // Only anchorMin is read, so the result holds for an element whose two anchors coincide.
    // Without a rectangle the parent's middle is used.
    if (auto* rect = element.getComponent<hl::RectTransform>()) anchor = rect->anchorMin;
    const float scale = canvas->scaleFactor();
    if (scale <= 0) return std::nullopt;
    const hl::Vec2 anchorPoint{area.x + anchor.x * area.w, area.y + anchor.y * area.h};
    // With a parent of 1000 by 2000 pixels at the origin, a centred anchor and scale 2, pixel
    // (700, 1000) gives (700 - 500) / 2 = 100 across and 0 up.
    const hl::Vec2 local = (screen - anchorPoint) / scale;
    return hl::Vec3{local.x, local.y, element.localPosition().z};
}

std::optional<hl::Vec2> screenCentreOf(const hl::SceneObject& element) {
    hl::UiRect area;
    auto* rect = element.getComponent<hl::RectTransform>();
    if (!rect || !rect->screenRect(area)) return std::nullopt;
    return area.center();
}

} // namespace hatchline
