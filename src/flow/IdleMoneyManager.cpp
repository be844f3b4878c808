/*
 * Carries money items from pickup to collector. Touching an item disables its collider, parents it
 * to the stack point and hops it into place; staying at a collector then passes on the newest item
 * at a limited rate. The collector itself removes the accepted item from the shared list, so a
 * full collector leaves the stack as it was.
 */
#include "flow/IdleMoneyManager.h"

#include "core/SceneNames.h"
#include "flow/IdleMoneyCollector.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace hatchline {
namespace {

constexpr float kStackStep = 4.5f;
constexpr float kJumpHeight = 10;
constexpr float kStackSeconds = 0.25f;
constexpr float kHandOverEvery = 0.1f;
constexpr float kTimeSlack = 1e-4f;

/// A hop in the parent's space (the engine's jump works in world space).
void localJump(hl::SceneObject& item, hl::Vec3 to, float height, float seconds) {
    hl::Handle<hl::SceneObject> target(item);
    item.world()
        .tweens()
        .add(target, seconds,
             [target, to, height] {
                 const hl::Vec3 from = target->localPosition();
                 return std::function<void(float)>([target, from, to, height](float t) {
                     hl::Vec3 at = lerpUnclamped(from, to, t);
                     // The parabola 4t(1 - t) is 0 at both ends and 1 halfway, so the hop adds the
                     // full height at t = 0.5. At the end the item sits exactly on its target.
                     if (t < 1) at.y += height * 4.f * t * (1.f - t);
                     target->setLocalPosition(at);
                 });
             })
        .setEase(hl::Ease::Linear);
}

} // namespace

void IdleMoneyManager::start() {
    moneyStackpoint = hl::Handle<hl::SceneObject>(object().findChild(children::MoneyStackPoint));
}

void IdleMoneyManager::onTriggerEnter(hl::Collider& other) {
    if (other.object().tag != tags::Money) return;
    if (static_cast<int>(stackingMoneyList.size()) >= maxMoneyCount) return;
    other.setEnabled(false);
    SetMoneyPosition(other);
}

void IdleMoneyManager::SetMoneyPosition(hl::Collider& other) {
    hl::SceneObject* base = moneyStackpoint.get();
    if (!base || static_cast<int>(stackingMoneyList.size()) >= maxMoneyCount) return;
    hl::SceneObject& item = other.object();
    other.setEnabled(false);
    item.setParent(base, true);
    stackingMoneyList.emplace_back(item);
    world().tweens().localRotate(item, {0, 90, 0}, kStackSeconds);
    // The item is already in the list, so the first adds one step of 4.5 and the second adds 9.
    const float height = base->position().y + static_cast<float>(stackingMoneyList.size()) * kStackStep;
    localJump(item, {0, height, 0}, kJumpHeight, kStackSeconds);
}

void IdleMoneyManager::onTriggerStay(hl::Collider& other) {
    if (other.object().tag != tags::MoneyCollector || stackingMoneyList.empty()) return;
    const float now = static_cast<float>(world().time().time);
    // Physics steps land on the period; float error must not push a hand-over to the next step.
    if (now - lastCollectTime < kHandOverEvery - kTimeSlack) return;
    auto* collector = other.object().getComponent<IdleMoneyCollector>();
    if (!collector) return;
    // Stamped only once a collector is found, so a tagged object without the component does not
    // use up the period.
    lastCollectTime = now;
    if (hl::SceneObject* top = stackingMoneyList.back().get()) collector->SetMoneyToCollector(*top);
}

} // namespace hatchline
