#pragma once
// The perspective camera. The main camera is the object tagged "MainCamera".
// Screen points are pixels from the bottom-left corner; a screen point's z is the depth
// in world units along the camera's forward axis.
#include <cstdint>
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace hl {

class Camera : public ComponentBase<Camera> {
  public:
    float fieldOfView = 60.f; // vertical, degrees
    /// Horizontal field of view (degrees) kept on screens too narrow for `fieldOfView` to
    /// show it: there the vertical view grows instead of the sides being cut. 0: never.
    float fitWidthFieldOfView = 0.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.f};

    /// The camera on the first active object in `world` tagged "MainCamera" that has one, or
    /// nullptr.
    static Camera* mainOf(const World& world);

    float aspect() const;
    /// The vertical field of view in use on this screen (`fieldOfView`, or wider to keep
    /// `fitWidthFieldOfView`).
    float verticalFieldOfView() const;
    const Mat4& viewMatrix() const;
    const Mat4& projectionMatrix() const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// The points where the screen point meets the near and the far clip planes.
    std::pair<Vec3, Vec3> screenPointToNearFar(Vec2 screen) const;
    /// A ray from the near clip plane through the screen point (direction normalised).
    std::pair<Vec3, Vec3> screenPointToRay(Vec2 screen) const;

  private:
    // Both matrices are kept while what they are made of stays the same: the game converts
    // points for every unit on the field each frame.
    struct Lens {
        float fov, fitWidthFov, nearPlane, farPlane;
        int width, height;
        bool operator==(const Lens&) const = default;
    };
    Lens lens() const;
    mutable bool viewKnown_ = false, projectionKnown_ = false;
    mutable uint64_t viewStamp_ = 0;
    mutable Lens projectionLens_{};
    mutable Mat4 view_, projection_;
};

} // namespace hl
