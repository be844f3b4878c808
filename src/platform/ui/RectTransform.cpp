/*
 * Writes the fields that childPlacement reads and answers size queries by laying out the ancestor
 * chain anew on each call. Nothing is cached here, so a query reflects field changes at once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiLayout.h"

namespace hl {

void RectTransform::setAnchoredPosition(Vec2 position) {
    object().setLocalPosition({position.x, position.y, object().localPosition().z});
}

RectTransform& RectTransform::place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    setAnchoredPosition(position);
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // In a parent 400 wide, left 10 and right 30 give a delta of -40, hence a width of 360.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits between the insets, so that the rectangle spans them whatever the pivot.
    setAnchoredPosition({left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y});
    return *this;
}

UiRect RectTransform::rect() const {
    UiPlacement p;
    if (placementOf(object(), p)) return p.rect;
    // With no canvas to lay it out, sizeDelta alone serves as the size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

void RectTransform::setSize(Vec2 size) {
    Vec2 parentSize;
    UiPlacement p;
    if (object().parent() && placementOf(*object().parent(), p)) parentSize = {p.rect.w, p.rect.h};
    // Asking for 300 with anchors 0 and 1 in a parent 400 wide stores -100.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parentSize.x,
                 size.y - (anchorMax.y - anchorMin.y) * parentSize.y};
}

bool RectTransform::screenRect(UiRect& out) const {
    return screenRectOf(object(), out.x, out.y, out.w, out.h);
}

} // namespace hl
