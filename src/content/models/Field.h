#pragma once
// The ground the battle is fought on: grass, the sand ribbon of the march path with its path
// component, the launch point where the path begins, trees and rocks off the path.
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace hatchline {

struct FieldObjects {
    hl::SceneObject* battlePath = nullptr;
    hl::SceneObject* startPoint = nullptr;
    hl::MaterialPtr startPointMat;
    float pathLength = 0;
};

/// A field for `stages` stages of the path.
FieldObjects buildField(hl::World& world, int stages);

} // namespace hatchline
