/*
 * Small visual effects that are worked out afresh each frame from the state of another object or
 * of an animator, so they keep no progress of their own.
 */
#include "content/BattleLooks.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

namespace hatchline {

void FollowTarget::lateUpdate() {
    if (hl::SceneObject* followed = target.get()) object().setPosition(followed->position() + offset);
}

void RedFlash::update() {
    auto* animator = getComponent<hl::Animator>();
    auto* image = getComponent<hl::Image>();
    if (!animator || !image) return;
    float alpha = 0;
    if (animator->currentStateName() == "BlurAnim") {
        const float t = std::clamp(animator->currentStateTime() / seconds, 0.f, 1.f);
        // Rises over the first fifth and falls over the rest: t = 0.1 and t = 0.6 both give half
        // of peakAlpha.
        alpha = peakAlpha * (t < 0.2f ? t / 0.2f : (1 - t) / 0.8f);
    }
    image->color = image->color.withAlpha(alpha);
}

void ControlGlow::update() {
    auto* animator = getComponent<hl::Animator>();
    if (hl::SceneObject* glow = object().child(0); glow && animator)
        glow->setActive(animator->getInteger("Control") == 1);
}

} // namespace hatchline
