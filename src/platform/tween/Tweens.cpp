/*
 * Creates tweens and steps them in update(). The helpers wrap add() with two nested closures: the
 * outer one runs at the tween's first step and captures the start value, the inner one then
 * receives the eased progress at each step. A tween that ends is only flagged at first; it is
 * erased after the loop in update(), so the loop's indices hold while callbacks add or kill
 * tweens.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace hl {

Tween& Tweens::add(AnyHandle target, float duration, std::function<std::function<void(float)>()> begin) {
    // Each Tween has its own heap block, so the returned reference survives growth of the vector,
    // but not the update() that erases the ended tween.
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->target_ = target;
    t->duration_ = std::max(0.f, duration);
    t->begin_ = std::move(begin);
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::move(SceneObject& target, Vec3 to, float duration) {
    Handle<SceneObject> h(target);
    return add(h, duration, [h, to] {
        Vec3 from = h->position();
        // Unclamped, so that an ease such as OutBack can carry the object past `to` and bring it
        // back.
        return std::function<void(float)>(
            [h, from, to](float t) { h->setPosition(lerpUnclamped(from, to, t)); });
    });
}

Tween& Tweens::localMove(SceneObject& target, Vec3 to, float duration) {
    Handle<SceneObject> h(target);
    return add(h, duration, [h, to] {
        Vec3 from = h->localPosition();
        return std::function<void(float)>(
            [h, from, to](float t) { h->setLocalPosition(lerpUnclamped(from, to, t)); });
    });
}

Tween& Tweens::jump(SceneObject& target, Vec3 to, float height, int jumps, float duration) {
    Handle<SceneObject> h(target);
    jumps = std::max(1, jumps);
    Tween& tw = add(h, duration, [h, to, height, jumps] {
        Vec3 from = h->position();
        return std::function<void(float)>([h, from, to, height, jumps](float t) {
            Vec3 p = lerpUnclamped(from, to, t);
            // Each hop is a parabola over its share of the time.
            float local = std::fmod(t * static_cast<float>(jumps), 1.f);
            // If the caller sets an overshooting ease, t can exceed 1; the height offset then
            // stays at zero instead of starting another hop.
            if (t >= 1) local = 0;
            // With jumps = 2 and t = 0.25, local is 0.5 and 4 * 0.5 * 0.5 = 1, so the object is at
            // full height.
            p.y += height * 4.f * local * (1.f - local);
            h->setPosition(p);
        });
    });
    tw.setEase(Ease::Linear);
    return tw;
}

Tween& Tweens::scale(SceneObject& target, Vec3 to, float duration) {
    Handle<SceneObject> h(target);
    return add(h, duration, [h, to] {
        Vec3 from = h->localScale();
        return std::function<void(float)>(
            [h, from, to](float t) { h->setLocalScale(lerpUnclamped(from, to, t)); });
    });
}

Tween& Tweens::localRotate(SceneObject& target, Vec3 toEuler, float duration) {
    Handle<SceneObject> h(target);
    Quat to = Quat::euler(toEuler);
    return add(h, duration, [h, to] {
        Quat from = h->localRotation();
        return std::function<void(float)>([h, from, to](float t) {
            // Overshoot is cut off here, unlike in the position tweens, and from t = 1 on the
            // exact `to` is set rather than a computed rotation.
            h->setLocalRotation(t >= 1 ? to : slerp(from, to, std::clamp(t, 0.f, 1.f)));
        });
    });
}

Tween& Tweens::value(AnyHandle target, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration) {
    return add(target, duration, [get = std::move(get), set = std::move(set), to] {
        float from = get();
        return std::function<void(float)>([set, from, to](float t) { set(from + (to - from) * t); });
    });
}

int Tweens::kill(const AnyHandle& target) {
    int n = 0;
    for (auto& t : tweens_)
        if (t->isActive() && t->target_ == target) {
            t->killed_ = true;
            ++n;
        }
    return n;
}

size_t Tweens::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->isActive(); }));
}

void Tweens::update(float deltaTime, float unscaledDeltaTime) {
    // Snapshot the count: tweens added by callbacks wait for the next update.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (!t.isActive()) continue;
        if (t.target_.empty()) {
            t.killed_ = true; // target gone: end silently
            continue;
        }
        float dt = t.unscaled_ ? unscaledDeltaTime : deltaTime;
        if (!t.started_) {
            t.started_ = true;
            t.apply_ = t.begin_();
        }
        // The starting step counts its time too: with dt 0.1 and duration 0.4, the first raw value
        // is 0.25.
        t.elapsed_ += dt;
        // A zero duration skips the division and lands on the end value in the first step.
        float raw = t.duration_ <= 0 ? 1.f : std::min(1.f, t.elapsed_ / t.duration_);
        t.apply_(raw >= 1 ? 1.f : applyEase(t.ease_, raw));
        if (raw >= 1) {
            // Set before the callback, so kill() and activeCount() called from it no longer count
            // this tween.
            t.finished_ = true;
            // Checked again because apply_ may itself have destroyed the target.
            if (t.onComplete_ && !t.target_.empty()) {
                auto cb = std::move(t.onComplete_);
                cb(); // may add tweens: `t` stays valid, the vector may grow
            }
        }
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->isActive(); });
}

} // namespace hl
