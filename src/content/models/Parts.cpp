/*
 * Turns raw mesh data, shared meshes and shapes into scene objects that each carry one mesh
 * renderer. The `solid` overloads differ in who owns the mesh: those taking mesh data build a new
 * one per call, the others reuse the one handed in. Those taking a colour make a new material for
 * each object. `append` and `shade` work on plain data and touch no scene.
 */
#include "content/models/Parts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/render/Renderer.h"

namespace hatchline::parts {

hl::MaterialPtr material(hl::Color color, std::string name) {
    return std::make_shared<hl::Material>(color, std::move(name));
}

std::shared_ptr<const hl::Mesh> mesh(hl::MeshData data) {
    return std::make_shared<const hl::Mesh>(std::move(data));
}

std::shared_ptr<const hl::Mesh> sharedMesh(std::string_view kind, int key,
                                           std::function<hl::MeshData()> make) {
    // The static map holds a reference to each mesh, so one stays alive after the last object
    // wearing it is gone.
    static std::map<std::pair<std::string, int>, std::shared_ptr<const hl::Mesh>, std::less<>> meshes;
    auto& mesh = meshes[{std::string(kind), key}];
    // `make` is kept only the first time a kind and key are seen and is dropped after that. The
    // same pair must therefore stand for the same geometry everywhere, and anything that changes
    // the geometry belongs in the key.
    if (!mesh) mesh = std::make_shared<const hl::Mesh>(std::move(make));
    return mesh;
}

void append(hl::MeshData& into, const hl::MeshData& part, const hl::Mat4& place) {
    // Taken before any vertex is added: if `into` already holds 24 vertices, the part's index 0
    // must become 24.
    const auto base = static_cast<uint32_t>(into.positions.size());
    // Normals go through the inverse transpose, so squashed shapes keep them perpendicular.
    const hl::Mat4 inverse = place.inverse();
    // Reads the inverse by columns, which is the transpose, and leaves out the translation because
    // a normal is only a direction. `place` must be invertible, so no axis may be scaled to zero.
    auto normal = [&](hl::Vec3 n) {
        return hl::Vec3{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                        inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                        inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z}
            .normalized();
    };
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(place.transformPoint(part.positions[i]));
        // A part with fewer normals than positions gets an upward one for the rest, which keeps
        // both arrays the same length.
        into.normals.push_back(i < part.normals.size() ? normal(part.normals[i]) : hl::Vec3::up());
    }
    for (uint32_t index : part.indices)
        into.indices.push_back(base + index);
}

hl::Color shade(hl::Color color, float factor) {
    auto channel = [&](float c) {
        // Darkening multiplies, lightening closes part of the gap to 1: a channel of 0.5 gives
        // 0.35 at factor 0.7 and 0.75 at factor 1.5. Factor 2 reaches full white, and the minimum
        // holds anything above that at 1.
        return factor <= 1 ? c * factor : std::min(1.f, c + (1 - c) * (factor - 1));
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name, const hl::MeshData& data,
                       hl::MaterialPtr look, hl::Vec3 localPosition) {
    hl::SceneObject& object = world.createObject(std::move(name), &parent);
    object.setLocalPosition(localPosition);
    auto& renderer = object.addComponent<hl::MeshRenderer>();
    // Copies the data into a mesh of this object's own, so repeated calls share nothing.
    renderer.mesh = mesh(data);
    renderer.setSharedMaterial(std::move(look));
    return object;
}

hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name, const hl::MeshData& data,
                       hl::Color color, hl::Vec3 localPosition) {
    return solid(world, parent, std::move(name), data, material(color), localPosition);
}

hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       std::shared_ptr<const hl::Mesh> shared, hl::Color color, hl::Vec3 localPosition) {
    hl::SceneObject& object = world.createObject(std::move(name), &parent);
    object.setLocalPosition(localPosition);
    auto& renderer = object.addComponent<hl::MeshRenderer>();
    renderer.mesh = std::move(shared);
    renderer.setSharedMaterial(material(color));
    return object;
}

hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       const shapes::Shape& shape, hl::MaterialPtr look, hl::Vec3 localPosition) {
    hl::SceneObject& object = world.createObject(std::move(name), &parent);
    object.setLocalPosition(localPosition);
    auto& renderer = object.addComponent<hl::MeshRenderer>();
    // A world somebody sees draws it next: made now, while the scene is built.
    if (world.shown()) shape.mesh->data();
    renderer.mesh = shape.mesh;
    renderer.setSharedMaterial(std::move(look));
    return object;
}

hl::SceneObject& solid(hl::World& world, hl::SceneObject& parent, std::string name,
                       const shapes::Shape& shape, hl::Color color, hl::Vec3 localPosition) {
    return solid(world, parent, std::move(name), shape, material(color), localPosition);
}

} // namespace hatchline::parts
