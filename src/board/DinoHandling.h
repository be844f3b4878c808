#pragma once
// The layer and body switches that drag and drop apply to a dino.
#include <string_view>

#include "platform/core/SceneObject.h"

namespace hatchline::dino {

/// Layer index of a layer name (unknown names leave objects on "Default").
int layerOf(std::string_view name);
/// Every rigid body of the subtree, inactive objects included, kinematic or not.
void setBodiesKinematic(hl::SceneObject& root, bool kinematic);
/// The standing point of a platform: its slot's child "Dinosaurs".
hl::SceneObject* standingPoint(const hl::SceneObject* platform);

} // namespace hatchline::dino
