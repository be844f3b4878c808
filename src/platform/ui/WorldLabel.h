#pragma once
// Floating labels in the world (the money labels over defeated opponents).
#include <string>

#include "platform/core/Component.h"

namespace hl {

class Text;

/// On a world-space canvas: the canvas is drawn (and pressed) facing the main camera, upright
/// in the camera's view, at the canvas object's position and scale.
class WorldLabel : public ComponentBase<WorldLabel> {
  public:
    bool faceCamera = true;

    /// Makes `root` a floating label: a world-space canvas of `width` x `height` reference
    /// pixels at `unitsPerPixel` world units each, with child 0 "Text" filling it.
    static Text& build(SceneObject& root, std::string text, float fontSize = 60.f,
                       float unitsPerPixel = 0.05f, float width = 400.f, float height = 120.f);
};

} // namespace hl
