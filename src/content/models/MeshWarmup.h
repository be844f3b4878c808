#pragma once
// The units' body meshes made during the loader's wait, one a frame, so that neither the frame
// that builds the first level nor a unit's first hatch has to make them.
#include <memory>
#include <vector>

#include "content/data/LevelData.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace hatchline {

class MeshWarmup : public hl::ComponentBase<MeshWarmup> {
  public:
    std::vector<std::shared_ptr<const hl::Mesh>> pending;
    void update() override;
};

/// An object in the current scene that warms the body meshes of every dino and enemy of `data`.
void addMeshWarmup(hl::World& world, const LevelData& data);

} // namespace hatchline
