#pragma once
// Interface elements for test scenes, placed the way a test reads them.
#include <string>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace hl::testing {

/// An element anchored and pivoted at its parent's bottom-left corner: the rectangle x..x+w,
/// y..y+h in the parent's reference pixels.
inline SceneObject& uiBox(World& world, const std::string& name, SceneObject& parent, float x, float y,
                          float w, float h) {
    SceneObject& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>().place({0, 0}, {0, 0}, {x, y}, {w, h});
    return o;
}

} // namespace hl::testing
