#pragma once
// The root of an interface tree, and canvas groups.
#include <atomic>

#include "platform/core/Component.h"

namespace hl {

enum class RenderMode {
    ScreenSpace, ///< drawn over the 3D view, laid out in reference pixels scaled to the screen
    WorldSpace,  ///< placed in 3D by the canvas object's transform (its scale turns reference pixels into
                 ///< units)
};
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode {
    /// Blends the width and height ratios (logarithmically) by matchWidthOrHeight.
    MatchWidthOrHeight,
    /// The smaller ratio: the whole reference area stays on screen, whatever the aspect.
    Expand,
    /// The larger ratio: the reference area fills the screen and may be cropped.
    Shrink,
};

/// Interface root. Its descendants are laid out with RectTransform and drawn in hierarchy
/// order (later siblings on top); canvases with a higher sortingOrder are drawn on top. A
/// Canvas below another Canvas is a plain element of the outer one.
class Canvas : public ComponentBase<Canvas> {
  public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    /// Expand by default: a portrait layout made for 1080x1920 stays whole and readable on
    /// taller phones (narrower than 9:16) and on wide desktop windows alike.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f; // 0 width, 1 height; MatchWidthOrHeight only
    float constantScaleFactor = 1.f; // ConstantPixelSize only
    int sortingOrder = 0;

    /// Screen pixels per reference pixel (screen-space canvases).
    float scaleFactor() const;
    /// The canvas area in reference pixels: the screen divided by the scale factor.
    Vec2 canvasSize() const;
    /// True when another Canvas lies above this one (it then acts as a plain element).
    bool isNested() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    // Where the interface system lists it while enabled, so that a label that comes and goes
    // with its unit joins and leaves in constant time. Checked against the list before use:
    // a copy carries its original's.
    std::size_t uiSlot_ = 0;
};

/// Applies to its object and every descendant: alpha multiplies their colours; with
/// interactable off, the buttons and scrollbars below do not react (and show disabled);
/// with blocksRaycasts off, presses pass through the whole subtree to what lies beneath.
class CanvasGroup : public ComponentBase<CanvasGroup> {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// How many groups exist in the process, templates and copies included. With none, no
    /// button's interactable state needs a walk up its parents.
    static int liveCount() { return Census::count; }

  private:
    struct Census {
        static inline std::atomic<int> count{0};
        Census() { ++count; }
        Census(const Census&) { ++count; }
        Census& operator=(const Census&) = default;
        ~Census() { --count; }
    } census_;
};

/// True unless an enabled CanvasGroup on the object or an ancestor has interactable off.
bool groupsAllowInteraction(const SceneObject& object);

} // namespace hl
