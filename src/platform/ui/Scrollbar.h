#pragma once
// A scrollbar: a value in 0..1 shown by a handle that slides along its track.
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace hl {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The scrollbar sits on the track. The handle (handleRect) slides inside its parent, the
/// sliding area (the scrollbar's own rectangle when there is no handle). A press inside the
/// scrollbar grabs the handle where it was pressed; a press beside the handle first centres
/// the handle under the pointer. While the pointer is held, the value follows it.
class Scrollbar : public ComponentBase<Scrollbar> {
  public:
    bool interactable = true;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    /// The handle's length as a fraction of the sliding area (0..1).
    float size = 0.2f;
    /// 0 or 1: continuous; otherwise the value snaps to that many evenly spaced steps.
    int numberOfSteps = 0;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and snaps), moves the handle, and raises onValueChanged if the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    bool isInteractable() const;
    /// Places the handle's anchors for the current value and size.
    void updateHandle();

    void visitRefs(RefVisitor& visit) override {
        visit(handleRect);
        onValueChanged.visitRefs(visit);
    }
    void awake() override;
    void onEnable() override;

  private:
    float normalize(float v) const;
    float value_ = 0;
};

} // namespace hl
