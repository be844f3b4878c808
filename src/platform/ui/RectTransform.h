#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace hl {

/// Layout, in the reference pixels of the canvas:
///  - the anchors pick a region of the parent rectangle (fractions, min and max corners);
///  - the size is that region's size plus sizeDelta (equal anchors: the size is sizeDelta);
///  - the pivot (fractions of the own rectangle) sits at the anchors' reference point
///    lerp(anchorMin point, anchorMax point, pivot) plus the anchored position;
///  - the object's local rotation (about z) and scale apply about the pivot, to the
///    element and everything below it (pop-in tweens scale the object).
/// The anchored position is the object's local position (x, y), so movement tweens work
/// on interface elements. An object without a RectTransform under a canvas fills its parent.
class RectTransform : public ComponentBase<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    void setAnchoredPosition(Vec2 position);
    /// Both anchors at one point of the parent, and the element's size and position.
    RectTransform& place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
    /// Anchors at the parent's corners, inset by the given margins.
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in reference pixels relative to the pivot (its parent decides stretched sizes).
    UiRect rect() const;
    Vec2 size() const {
        UiRect r = rect();
        return {r.w, r.h};
    }
    /// Sets sizeDelta so that the size becomes `size` under the current anchors and parent.
    void setSize(Vec2 size);
    /// The rectangle on screen in pixels (the bounds, if rotated; projected, if world-space).
    /// False when the element is not under an enabled canvas or not active.
    bool screenRect(UiRect& out) const;
};

} // namespace hl
