/*
 * Blends the poses of weighted sources into one target pose and moves the object towards it. apply
 * does the work, normally from lateUpdate, and calls itself on any source that has its own
 * constraint, so the order in which objects update does not matter. A frame stamp and a busy flag
 * keep that recursion finite.
 */
#include "platform/misc/ParentConstraint.h"

#include <algorithm>
#include <utility>

#include "platform/core/World.h"

namespace hl {

const ParentConstraint::Entry* ParentConstraint::at(int index) const {
    return index >= 0 && index < sourceCount() ? &sources_[static_cast<size_t>(index)] : nullptr;
}

int ParentConstraint::addSource(const ConstraintSource& source) {
    sources_.push_back({source, {}});
    return sourceCount() - 1;
}

void ParentConstraint::removeSource(int index) {
    // Later sources move down by one, so indices held by callers change.
    if (at(index)) sources_.erase(sources_.begin() + index);
}

void ParentConstraint::setTranslationOffset(int index, Vec3 offset) {
    if (Entry* e = at(index)) e->translationOffset = offset;
}

void ParentConstraint::visitRefs(RefVisitor& visit) {
    for (Entry& e : sources_)
        visit(e.source.sourceTransform);
}

void ParentConstraint::apply() {
    // Leaves before the frame is stamped, so a constraint switched on later in the frame can still
    // apply.
    if (!constraintActive || !isActiveAndEnabled()) return;
    const uint64_t frame = world().time().frameCount;
    // If two objects follow each other, the inner call returns here and the current pose is used.
    if (appliedFrame_ == frame || applying_) return;
    applying_ = true;

    Vec3 position;
    Quat rotation;
    float total = 0;
    bool first = true;
    for (const Entry& e : sources_) {
        const SceneObject* src = e.source.sourceTransform.in(world());
        if (!src || e.source.weight <= 0) continue;
        if (auto* leader = src->getComponent<ParentConstraint>(); leader && leader != this) leader->apply();
        Quat r = src->rotation();
        Vec3 p = src->position() + r * e.translationOffset;
        total += e.source.weight;
        // A running weighted mean: with weights 1 and 3, the first source counts fully, then the
        // second pulls the result 3/4 of the way to itself.
        position += (p - position) * (e.source.weight / total);
        rotation = first ? r : slerp(rotation, r, e.source.weight / total);
        first = false;
    }
    appliedFrame_ = frame;
    applying_ = false;
    // With no usable source the object keeps its pose.
    if (total <= 0) return;

    SceneObject& self = object();
    const float w = std::clamp(weight, 0.f, 1.f);
    Vec3 now = self.position();
    Vec3 target = lerpUnclamped(now, position, w);
    self.setPosition({translationAxis & kAxisX ? target.x : now.x,
                      translationAxis & kAxisY ? target.y : now.y,
                      translationAxis & kAxisZ ? target.z : now.z});
    if (rotationAxis == kAxisNone) return;
    Quat blended = slerp(self.rotation(), rotation, w);
    if (rotationAxis != kAxisAll) {
        // Single axes can only be mixed as Euler angles; with all axes driven, the blend skips
        // this conversion.
        Vec3 a = self.eulerAngles(), b = blended.eulerAngles();
        blended = Quat::euler(rotationAxis & kAxisX ? b.x : a.x, rotationAxis & kAxisY ? b.y : a.y,
                              rotationAxis & kAxisZ ? b.z : a.z);
    }
    self.setRotation(blended);
}

} // namespace hl
