#pragma once
// The fixed child layout of a dino, and the layer and body switches that drag and drop apply.
#include <string_view>

#include "platform/core/SceneObject.h"

namespace hatchline::dino {

/// Child 0: the model with the animation, the merge trigger and the fight.
inline hl::SceneObject* model(const hl::SceneObject& root) {
    return root.child(0);
}
/// Children 4 and 5: the lane triggers.
inline constexpr int kLaneTriggers[] = {4, 5};
/// Child 7: the egg shell.
inline constexpr int kEggShell = 7;

/// Layer index of a layer name (unknown names leave objects on "Default").
int layerOf(std::string_view name);
/// Every rigid body of the subtree, inactive objects included, kinematic or not.
void setBodiesKinematic(hl::SceneObject& root, bool kinematic);
/// The standing point of a platform: its slot's child "Dinosaurs".
hl::SceneObject* standingPoint(const hl::SceneObject* platform);

} // namespace hatchline::dino
