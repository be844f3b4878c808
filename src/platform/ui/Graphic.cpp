/*
 * Fills draw items from the fields of images and labels, scaling lengths given in reference pixels
 * by `unit`. RoundedImage builds on Image's result and adds only its corner radius.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hl {

Tween& Image::tweenFill(float to, float duration) {
    // The tween ends silently once its target is gone, so its accessors never see a dead image.
    return world().tweens().value(
        Handle<Image>(this), [this] { return fillAmount; }, [this](float v) { fillAmount = v; }, to,
        duration);
}

bool Image::describe(UiDraw& item, float /*unit*/) const {
    item.kind = UiDraw::Kind::Image;
    item.sprite = sprite;
    item.fill = fillMethod;
    // Clamped only in the draw item: a fill tween with an overshooting ease may leave the field
    // itself beyond 0..1 for a while.
    item.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    item.fillOrigin = fillOrigin;
    item.portrait = portrait;
    item.silhouette = silhouette;
    return true;
}

bool RoundedImage::describe(UiDraw& item, float unit) const {
    Image::describe(item, unit);
    item.cornerRadius = cornerRadius * unit;
    return true;
}

bool Text::describe(UiDraw& item, float unit) const {
    // Returns before touching the item, so an empty label leaves it as it was.
    if (text.empty()) return false;
    item.kind = UiDraw::Kind::Text;
    item.text = text;
    item.fontSize = fontSize * unit;
    item.align = alignment;
    item.bold = bold;
    item.shrinkToFit = shrinkToFit;
    return true;
}

} // namespace hl
