#pragma once
// Virtual cameras: poses the view can take. The game reads the yaw of the scene's one
// virtual camera; a CameraBrain on the main camera's object moves the real camera to the
// live virtual camera and blends when another one goes live (a stage's camera point shown).
#include <cstdint>

#include "platform/core/Component.h"

namespace hl {

class VirtualCamera : public ComponentBase<VirtualCamera> {
  public:
    /// Of the enabled virtual cameras on active objects, the one with the highest priority
    /// is live; ties go to the one enabled last.
    int priority = 10;
    /// Seconds of game time a brain takes to blend over to this camera when it goes live.
    float blendTime = 1.f;

    /// The object's world yaw (rotation about y) in degrees, in [0, 360).
    float yaw() const { return object().eulerAngles().y; }

    /// The first virtual camera of `world` on an object active in the hierarchy, enabled or
    /// not (as finding by type gives it), or nullptr.
    static VirtualCamera* find(const World& world);
    /// The live virtual camera of `world`, or nullptr.
    static VirtualCamera* live(World& world);

    void onEnable() override;
    void onDisable() override;

  private:
    uint64_t enabledAt_ = 0;
};

/// On the main camera's object: after the per-frame calls it takes the live virtual
/// camera's pose, at once for the first one, then blending (smoothly, in game time) each
/// time another goes live.
class CameraBrain : public ComponentBase<CameraBrain> {
  public:
    void onEnable() override { held_ = false; }
    void lateUpdate() override;
    bool isBlending() const { return live_ && blendElapsed_ < blendDuration_; }

    void visitRefs(RefVisitor& visit) override { visit(live_); }

  private:
    Handle<VirtualCamera> live_;
    bool hadLive_ = false;
    Vec3 fromPosition_;
    Quat fromRotation_;
    float blendElapsed_ = 0, blendDuration_ = 0;
    // A finished blend holds the camera where the view is: while neither has moved since, the
    // same pose need not be worked out again.
    bool held_ = false;
    uint64_t heldStamp_ = 0, viewStamp_ = 0;
};

} // namespace hl
