#pragma once
// Small look components of the battle's content: the follow camera, the red flash, the fight
// light's glow. The game only moves, plays or switches them; these make that visible.
#include "platform/core/Component.h"

namespace hatchline {

/// Keeps its object at a fixed offset from a target (the stage-change camera behind the hero).
class FollowTarget : public hl::ComponentBase<FollowTarget> {
  public:
    hl::Handle<hl::SceneObject> target;
    hl::Vec3 offset;
    void lateUpdate() override;
    void visitRefs(hl::RefVisitor& visit) override { visit(target); }
};

/// Fades the image of its object in and out while its animator plays "BlurAnim".
class RedFlash : public hl::ComponentBase<RedFlash> {
  public:
    float peakAlpha = 0.45f;
    float seconds = 0.5f;
    void update() override;
};

/// A money label: the game places it `drop` units above where it should float (its scenes were
/// ten times the size of ours), so it starts just over the unit that earned it, rises `rise`
/// units over `seconds` and fades its text (child 0); it steps aside from labels still rising near it.
class FloatingLabel : public hl::ComponentBase<FloatingLabel> {
  public:
    float drop = 28.5f;
    float rise = 1.5f;
    float seconds = 1.5f;
    /// Sideways step between labels that start close together.
    float spread = 1.2f;
    /// The smallest height of its text on screen, as a share of the screen's width: a label far
    /// up the field grows to it.
    float minimumTextShare = 0.03f;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    hl::Vec3 from_;
    float baseScale_ = 1;
    double begin_ = 0;
};

/// Shows child 0 while the animator's "Control" is 1 (the fight light).
class ControlGlow : public hl::ComponentBase<ControlGlow> {
  public:
    void update() override;
};

} // namespace hatchline
