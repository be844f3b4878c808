#pragma once
// Visible interface elements: images, rounded images and text labels.
#include <string>

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace hl {

class Tween;

/// Common part of what an element shows. A disabled graphic is neither drawn nor pressed.
class Graphic : public Component {
  public:
    Color color = Color::white();
    /// Takes presses (and so hides what lies beneath from them).
    bool raycastTarget = true;

    /// Fills the kind-specific part of a draw item (`unit`: output units per reference
    /// pixel); false when there is nothing to show.
    virtual bool describe(UiDraw& item, float unit) const = 0;
};

class Image : public ComponentBase<Image, Graphic> {
  public:
    SpriteShape sprite = SpriteShape::Rect;
    /// None shows the whole sprite; otherwise only fillAmount (0..1) of it, from fillOrigin.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0; // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1
                        // right, 2 top, 3 left
    /// A model's picture in place of the sprite (see UiDraw::portrait).
    std::shared_ptr<const Portrait> portrait;
    bool silhouette = false;

    /// Tweens fillAmount to `to` (the image-fill tween); ends silently if the image dies.
    Tween& tweenFill(float to, float duration);
    bool describe(UiDraw& item, float unit) const override;
};

/// An image with rounded corners (the stage progress markers).
class RoundedImage : public ComponentBase<RoundedImage, Image> {
  public:
    RoundedImage() { sprite = SpriteShape::RoundedRect; }
    float cornerRadius = 24.f; // reference pixels
    bool describe(UiDraw& item, float unit) const override;
};

class Text : public ComponentBase<Text, Graphic> {
  public:
    /// Labels let presses through by default, so a button's label never steals its presses.
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40.f; // reference pixels: 20 screen pixels in the 540x960 window
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    /// Set smaller when a word would run past the label's rectangle.
    bool shrinkToFit = true;
    bool describe(UiDraw& item, float unit) const override;
};

} // namespace hl
