/*
 * Converts between world and screen points. The view matrix is rebuilt when the object's chain
 * stamp changes, the projection when a lens value or the screen size does. worldToScreenPoint()
 * uses both matrices, while screenToWorldPoint() works back from the field of view and the
 * object's pose without inverting either.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace hl {

Camera* Camera::mainOf(const World& world) {
    return world.findComponentWithTag<Camera>("MainCamera");
}

float Camera::aspect() const {
    const World& w = world();
    return w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight())
                                : 1.f;
}

float Camera::verticalFieldOfView() const {
    if (fitWidthFieldOfView <= 0) return fieldOfView;
    // The width's half-angle tangent divided by the aspect gives the height's: 60 degrees across
    // at aspect 0.5 needs about 98 degrees vertically, which then beats a fieldOfView of 60.
    const float widthFit =
        2.f * std::atan(std::tan(fitWidthFieldOfView * kDeg2Rad * 0.5f) / aspect()) / kDeg2Rad;
    return std::max(fieldOfView, widthFit);
}

const Mat4& Camera::viewMatrix() const {
    const uint64_t stamp = object().chainStamp();
    if (!viewKnown_ || stamp != viewStamp_) {
        // Unit scale keeps the object's own scale out of view space, so depths stay in world
        // units.
        view_ = Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse();
        viewStamp_ = stamp;
        viewKnown_ = true;
    }
    return view_;
}

Camera::Lens Camera::lens() const {
    return {fieldOfView,  fitWidthFieldOfView,   nearClipPlane,
            farClipPlane, world().screenWidth(), world().screenHeight()};
}

const Mat4& Camera::projectionMatrix() const {
    const Lens now = lens();
    if (!projectionKnown_ || !(now == projectionLens_)) {
        projection_ = Mat4::perspective(verticalFieldOfView(), aspect(), nearClipPlane, farClipPlane);
        projectionLens_ = now;
        projectionKnown_ = true;
    }
    return projection_;
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
    Vec3 v = viewMatrix().transformPoint(p);
    Vec4 clip = projectionMatrix() * Vec4{v.x, v.y, v.z, 1.f};
    // A point level with the camera has w of 0, which must not reach the divisions below.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    float sx = (clip.x / w + 1.f) * 0.5f * static_cast<float>(world().screenWidth());
    float sy = (clip.y / w + 1.f) * 0.5f * static_cast<float>(world().screenHeight());
    // The depth returned is the view-space one, which is what screenToWorldPoint() expects as z.
    return {sx, sy, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    float ndcX = s.x / static_cast<float>(world().screenWidth()) * 2.f - 1.f;
    float ndcY = s.y / static_cast<float>(world().screenHeight()) * 2.f - 1.f;
    float t = std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    // Half the view's height at depth z is t * z: at 60 degrees and depth 10, the top edge lies
    // about 5.77 above the axis.
    Vec3 v{ndcX * t * aspect() * s.z, ndcY * t * s.z, s.z};
    return object().position() + object().rotation() * v;
}

std::pair<Vec3, Vec3> Camera::screenPointToNearFar(Vec2 s) const {
    return {screenToWorldPoint({s.x, s.y, nearClipPlane}), screenToWorldPoint({s.x, s.y, farClipPlane})};
}

std::pair<Vec3, Vec3> Camera::screenPointToRay(Vec2 s) const {
    auto [n, f] = screenPointToNearFar(s);
    return {n, (f - n).normalized()};
}

} // namespace hl
