#pragma once
// Renderers: what an object shows. Each has an enabled flag and a material; the draw list
// builder reads them after the frame, so game logic never waits on drawing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hl {

/// Base of every renderer: the material, shared or the renderer's own copy.
class Renderer : public Component {
  public:
    Renderer() = default;
    /// A copy shares the original's material; its first `material()` makes its own.
    Renderer(const Renderer& o) : Component(o), material_(o.material_) {}

    /// The material as assigned, possibly used by many renderers.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialPtr material) {
        material_ = std::move(material);
        ownsMaterial_ = false;
    }
    /// Assigning a material shares it, exactly like `setSharedMaterial`.
    void setMaterial(MaterialPtr material) { setSharedMaterial(std::move(material)); }
    /// This renderer's own material: a copy of the shared one made on first use, so that
    /// changing it leaves every other renderer alone.
    const MaterialPtr& material();
    /// The material's colour, white without a material.
    Color materialColor() const { return material_ ? material_->color : Color::white(); }

    /// Appends this renderer's drawing, placed by `model` (the object's drawn transform).
    virtual void appendDraw(const Mat4& model, int layer, DrawList& out) const = 0;

    // Registration with the draw list builder's index; not meant to be overridden.
    void awake() final;
    void onDestroy() final;

  private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

class MeshRenderer : public ComponentBase<MeshRenderer, Renderer> {
  public:
    std::shared_ptr<const Mesh> mesh;
    void appendDraw(const Mat4& model, int layer, DrawList& out) const override;
};

/// A creature's body. Drawn only while enabled, like every renderer (templates keep it off
/// so that only the egg shows).
class SkinnedMeshRenderer : public ComponentBase<SkinnedMeshRenderer, Renderer> {
  public:
    std::shared_ptr<const Mesh> mesh;
    void appendDraw(const Mat4& model, int layer, DrawList& out) const override;
};

/// A flat picture in the object's local xy plane, centred on the object; it faces the way
/// the object's forward points (as world-space interface images do).
class SpriteRenderer : public ComponentBase<SpriteRenderer, Renderer> {
  public:
    SpriteShape sprite = SpriteShape::Rect;
    /// Multiplied with the material's colour.
    Color color = Color::white();
    /// Size in the object's local units.
    Vec2 size{1, 1};
    void appendDraw(const Mat4& model, int layer, DrawList& out) const override;
};

} // namespace hl
