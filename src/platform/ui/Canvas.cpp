#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace hl {

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    const World& w = world();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w.screenWidth() <= 0 ||
        w.screenHeight() <= 0)
        return 1.f;
    float ratioW = static_cast<float>(w.screenWidth()) / referenceResolution.x;
    float ratioH = static_cast<float>(w.screenHeight()) / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratioW, ratioH);
    case ScreenMatchMode::Shrink:
        return std::max(ratioW, ratioH);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // A logarithmic blend, so that halving one side and doubling the other cancel out.
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(std::log2(ratioW) * (1 - match) + std::log2(ratioH) * match);
}

Vec2 Canvas::canvasSize() const {
    float s = scaleFactor();
    if (s <= 0) s = 1;
    return {static_cast<float>(world().screenWidth()) / s, static_cast<float>(world().screenHeight()) / s};
}

bool Canvas::isNested() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

void Canvas::awake() {
    UiSystem::of(world());
}
void Canvas::onEnable() {
    UiSystem::of(world()).addCanvas(*this);
}
void Canvas::onDisable() {
    UiSystem::of(world()).removeCanvas(*this);
}

bool groupsAllowInteraction(const SceneObject& object) {
    // Asked for every button every frame: nothing to walk for while no group exists at all,
    // else the components are walked without collecting them.
    if (CanvasGroup::liveCount() == 0) return true;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = detail::castComponent<const CanvasGroup>(c.get());
                g && g->enabled() && !g->interactable)
                return false;
    return true;
}

} // namespace hl
