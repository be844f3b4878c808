/*
 * Gives a renderer its own material on demand, lists it in its world's LooksIndex from awake to
 * destruction, and turns it into DrawList entries. Meshes go to the mesh list, sprites to the
 * world-space interface list as image rectangles.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/render/LooksIndex.h"

namespace hl {

const MaterialPtr& Renderer::material() {
    if (!ownsMaterial_) {
        // Copies the shared material, or starts from a default one when none is assigned. Later
        // calls return this same object until another material is assigned.
        auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        if (material_) own->name += " (Instance)";
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::awake() {
    LooksIndex::of(world()).add(*this);
}
void Renderer::onDestroy() {
    LooksIndex::of(world()).remove(*this);
}

void MeshRenderer::appendDraw(const Mat4& model, int layer, DrawList& out) const {
    if (mesh) out.meshes.push_back({mesh, model, materialColor(), layer});
}

void SkinnedMeshRenderer::appendDraw(const Mat4& model, int layer, DrawList& out) const {
    if (mesh) out.meshes.push_back({mesh, model, materialColor(), layer});
}

void SpriteRenderer::appendDraw(const Mat4& model, int /*layer*/, DrawList& out) const {
    UiDraw& d = out.worldUi.emplace_back();
    d.kind = UiDraw::Kind::Image;
    // Centres the rectangle on the local origin: a size of 2 by 1 starts at (-1, -0.5).
    d.x = -size.x * 0.5f;
    d.y = -size.y * 0.5f;
    d.w = size.x;
    d.h = size.y;
    d.world = true;
    d.model = model;
    d.color = color * materialColor();
    d.sprite = sprite;
}

} // namespace hl
