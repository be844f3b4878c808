/*
 * Keeps the scrollbar's value clamped and snapped and mirrors it into the handle's anchors, from
 * which the layout derives the position. Listeners run last, so they find the handle already
 * moved.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace hl {

float Scrollbar::normalize(float v) const {
    v = std::clamp(v, 0.f, 1.f);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        // Five steps lie 1/4 apart, so 0.6 becomes round(2.4) / 4 = 0.5.
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::setValue(float v) {
    float old = value_;
    setValueWithoutNotify(v);
    // The comparison uses the normalized value, so a move that snaps back to the same step raises
    // nothing.
    if (value_ != old) onValueChanged.invoke(value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = normalize(v);
    updateHandle();
}

bool Scrollbar::isInteractable() const {
    return interactable && groupsAllowInteraction(object());
}

void Scrollbar::updateHandle() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const bool horizontal =
        direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
    const bool reversed =
        direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    const float length = std::clamp(size, 0.f, 1.f);
    const float v = reversed ? 1 - value_ : value_;
    // The handle travels over the length it leaves free: size 0.2 and value 0.5 give anchors 0.4
    // and 0.6.
    const float start = v * (1 - length);
    float& lo = horizontal ? handle->anchorMin.x : handle->anchorMin.y;
    float& hi = horizontal ? handle->anchorMax.x : handle->anchorMax.y;
    lo = start;
    hi = start + length;
}

void Scrollbar::awake() {
    UiSystem::of(world());
}
void Scrollbar::onEnable() {
    updateHandle();
}

} // namespace hl
