/*
 * Small builders that the interface files share: element and filling create a child with its
 * rectangle, while image, text and button add the visible parts to an object that already exists.
 * They are meant to be nested, the object from the first pair going straight into one of the
 * others.
 */
#include "content/interface/UiParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hatchline::ui {

hl::SceneObject& element(hl::World& world, hl::SceneObject& parent, std::string name, hl::Vec2 anchor,
                         hl::Vec2 position, hl::Vec2 size) {
    hl::SceneObject& o = world.createObject(std::move(name), &parent);
    // The pivot is the middle, so position places the element's centre relative to the anchor:
    // anchor {0, 0.5} with {70, 0} is 70 right of the parent's left edge, at mid height.
    o.addComponent<hl::RectTransform>().place(anchor, {0.5f, 0.5f}, position, size);
    return o;
}

hl::SceneObject& filling(hl::World& world, hl::SceneObject& parent, std::string name) {
    hl::SceneObject& o = world.createObject(std::move(name), &parent);
    o.addComponent<hl::RectTransform>().stretch();
    return o;
}

hl::Image& image(hl::SceneObject& object, hl::Color color, hl::SpriteShape shape) {
    // Rounded rectangles need their own component type; callers get it back as a plain Image
    // either way.
    hl::Image& img = shape == hl::SpriteShape::RoundedRect ? object.addComponent<hl::RoundedImage>()
                                                           : object.addComponent<hl::Image>();
    img.color = color;
    img.sprite = shape;
    return img;
}

hl::Text& text(hl::SceneObject& object, std::string value, float fontSize, hl::Color color, bool bold,
               hl::TextAlign align) {
    auto& t = object.addComponent<hl::Text>();
    t.text = std::move(value);
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    return t;
}

hl::Button& button(hl::World& world, hl::SceneObject& object, hl::Color color, std::string label,
                   float fontSize) {
    image(object, color, hl::SpriteShape::RoundedRect);
    auto& b = object.addComponent<hl::Button>();
    // The label is a stretched child, so it follows the button's size and can be found as "Text".
    text(filling(world, object, "Text"), std::move(label), fontSize);
    return b;
}

} // namespace hatchline::ui
