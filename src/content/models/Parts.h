#pragma once
// Small helpers the models are made of: coloured materials, shared meshes and objects that
// show one mesh.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/models/Shapes.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hl {
class MeshRenderer;
}

namespace hatchline::parts {

hl::MaterialPtr material(hl::Color color, std::string name = {});
std::shared_ptr<const hl::Mesh> mesh(hl::MeshData data);
/// One mesh per `kind` and `key` for the whole run (every scene and world shares it), its data
/// made by `make` when first drawn.
std::shared_ptr<const hl::Mesh> sharedMesh(std::string_view kind, int key,
                                           std::function<hl::MeshData()> make);

/// `part` moved, turned and scaled by `place`, added to `into` (several shapes, one mesh).
void append(hl::MeshData& into, const hl::MeshData& part, const hl::Mat4& place);

/// A colour made darker (factor below 1) or lighter (above 1), alpha kept.
hl::Color shade(hl::Color color, float factor);

/// A child of `parent` that shows `data` in `color`.
hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name, const hl::MeshData& data,
                       hl::Color color, hl::Vec3 localPosition = {});
/// The same with a shared material.
hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name, const hl::MeshData& data,
                       hl::MaterialPtr material, hl::Vec3 localPosition = {});
/// The same with a shared mesh (one that many objects wear, made when it is first needed).
hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       std::shared_ptr<const hl::Mesh> shared, hl::Color color, hl::Vec3 localPosition = {});

/// The same with a shared shape (see shapes::Shape).
hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       const shapes::Shape& shape, hl::Color color, hl::Vec3 localPosition = {});
hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       const shapes::Shape& shape, hl::MaterialPtr material, hl::Vec3 localPosition = {});

} // namespace hatchline::parts
