/*
 * Assembles a floating text label from an empty object in one call: canvas and facing component on
 * the root, text on a child.
 */
#include "platform/ui/WorldLabel.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hl {

Text& WorldLabel::build(SceneObject& root, std::string text, float fontSize, float unitsPerPixel, float width,
                        float height) {
    // The root's scale turns pixels into world units: 400 x 120 at 0.05 measures 20 x 6 under an
    // unscaled parent.
    root.setLocalScale({unitsPerPixel, unitsPerPixel, unitsPerPixel});
    root.addComponent<RectTransform>().sizeDelta = {width, height};
    root.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    root.addComponent<WorldLabel>();
    SceneObject& child = root.world().createObject("Text", &root);
    child.addComponent<RectTransform>().stretch();
    Text& label = child.addComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

} // namespace hl
