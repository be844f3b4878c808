/*
 * Captures a model by running its renderers into a scratch draw list and keeping only the meshes,
 * so anything they add to the interface lists is dropped.
 */
#include "platform/render/Portrait.h"

#include <atomic>

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace hl {

namespace {

std::atomic<uint64_t> nextPortraitId{1};

void collect(const SceneObject& o, const Mat4& parent, DrawList& out) {
    const Mat4 drawn = parent * Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
    for (const auto& c : o.components())
        if (auto* r = detail::castComponent<const Renderer>(c.get())) r->appendDraw(drawn, o.layer(), out);
    // The active flag is tested here, for children only, so a model that is itself inactive can
    // still be captured.
    for (const SceneObject* child : o.children())
        if (child->activeSelf()) collect(*child, drawn, out);
}

} // namespace

Portrait::Portrait(std::string name, std::vector<MeshDraw> meshes)
    : name_(std::move(name)), meshes_(std::move(meshes)), id_(nextPortraitId.fetch_add(1)) {}

std::shared_ptr<const Portrait> capturePortrait(const SceneObject& model, std::string name) {
    DrawList parts;
    collect(model, Mat4{}, parts);
    return std::make_shared<const Portrait>(std::move(name), std::move(parts.meshes));
}

} // namespace hl
