/*
 * Drives four battle visuals frame by frame from state set elsewhere: a target's position, an
 * animator's state or parameter, the world's clock. The money labels also share one list per
 * world: enabling and disabling keep it current, and start reads it to pick a free spot. The
 * position, scale and time that start stores are the base update computes from, so start has to
 * come first.
 */
#include "content/looks/BattleLooks.h"

#include <algorithm>
#include <vector>

#include "content/looks/ScreenSize.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace hatchline {

void FollowTarget::lateUpdate() {
    if (hl::SceneObject* followed = target.get()) object().setPosition(followed->position() + offset);
}

void RedFlash::update() {
    if (!world().shown()) return; // a flash for the eye alone
    auto* animator = getComponent<hl::Animator>();
    auto* image = getComponent<hl::Image>();
    if (!animator || !image) return;
    float alpha = 0;
    if (animator->currentStateName() == "BlurAnim") {
        // With the defaults alpha climbs to 0.45 in the first 0.1 s and falls to 0 over the other
        // 0.4 s; at 0.3 s t is 0.6 and alpha 0.225. In another state it stays 0, which hides the
        // image.
        const float t = std::clamp(animator->currentStateTime() / seconds, 0.f, 1.f);
        alpha = peakAlpha * (t < 0.2f ? t / 0.2f : (1 - t) / 0.8f);
    }
    image->color = image->color.withAlpha(alpha);
}

namespace {

/// The money labels afloat in a world: a big fight pops many a second, and each must not search
/// the whole world for its neighbours.
struct FloatingLabels {
    std::vector<FloatingLabel*> live;
};

} // namespace

void FloatingLabel::onEnable() {
    world().statics<FloatingLabels>().live.push_back(this);
}

void FloatingLabel::onDisable() {
    std::erase(world().statics<FloatingLabels>().live, this);
}

void FloatingLabel::start() {
    from_ = object().position() - hl::Vec3{0, drop, 0};
    baseScale_ = object().localScale().x;
    begin_ = world().time().time;
    // Kills land on the same spot in a fight: side by side, the labels read as separate pops
    // rather than a column of stacked amounts.
    hl::Vec3 across = hl::Vec3::right();
    if (const hl::Camera* camera = viewingCamera(world()))
        across = camera->object().rotation() * hl::Vec3::right();
    across.y = 0;
    across = across.length() > 0 ? across * (1 / across.length()) : hl::Vec3::right();
    std::vector<hl::Vec3> near;
    // The farthest slot lies two spreads out, so a label beyond three spreads cannot crowd a slot.
    for (const FloatingLabel* other : world().statics<FloatingLabels>().live)
        if (other != this && (other->object().position() - from_).length() < 3 * spread)
            near.push_back(other->object().position());
    constexpr float kSlots[] = {0, 1, -1, 2, -2};
    float best = 0, bestGap = -1;
    // The first slot with a full spread of room wins, else the roomiest. A neighbour 0.5 along
    // `across` gives gaps of 0.5, 0.7 and 1.7 for slots 0, 1 and -1, so with a spread of 1.2 the
    // label goes to -1.
    for (float slot : kSlots) {
        const hl::Vec3 at = from_ + across * (slot * spread);
        float gap = 1e9f;
        for (const hl::Vec3& other : near)
            gap = std::min(gap, (other - at).length());
        if (gap > bestGap + 0.01f) best = slot, bestGap = gap;
        if (gap >= spread) break;
    }
    from_ += across * (best * spread);
    object().setPosition(from_);
}

void FloatingLabel::update() {
    const float t = std::clamp(static_cast<float>((world().time().time - begin_) / seconds), 0.f, 1.f);
    object().setPosition(from_ + hl::Vec3{0, rise * t, 0});
    hl::SceneObject* label = object().child(0);
    auto* text = label ? label->getComponent<hl::Text>() : nullptr;
    if (!text) return;
    text->color = text->color.withAlpha(t < 0.6f ? 1 : (1 - t) / 0.4f);
    if (!world().shown()) return;
    const hl::Camera* camera = viewingCamera(world());
    const float scale = camera ? pixelsPerUnitAt(*camera, object().position()) : 0;
    const float pixels = text->fontSize * baseScale_ * scale;
    const float least = minimumTextShare * static_cast<float>(world().screenWidth());
    // Worked from the base scale, so growth does not compound: on a screen 1080 pixels wide the
    // least is 32.4, and text 16.2 pixels high doubles.
    const float grow = pixels > 0 && pixels < least ? least / pixels : 1;
    object().setLocalScale(hl::Vec3{1, 1, 1} * (baseScale_ * grow));
}

void ControlGlow::update() {
    auto* animator = getComponent<hl::Animator>();
    if (hl::SceneObject* glow = object().child(0); glow && animator)
        glow->setActive(animator->getInteger("Control") == 1);
}

} // namespace hatchline
