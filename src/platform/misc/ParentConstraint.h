#pragma once
// Parent constraints: an object follows the pose of its sources, as if it were their child
// at a given offset, without being re-parented. Placed after the per-frame calls, sources
// that are themselves constrained first, so a chain of followers keeps up in one frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace hl {

/// An object a constraint follows and how much it counts among the sources.
struct ConstraintSource {
    Handle<SceneObject> sourceTransform;
    float weight = 1;
};

/// World axes a constraint drives; the others keep what the game gives them.
enum ConstraintAxes : unsigned { kAxisNone = 0, kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7 };

class ParentConstraint : public ComponentBase<ParentConstraint> {
  public:
    /// The constraint places its object only while active and enabled.
    bool constraintActive = false;
    /// 0 leaves the object where it is, 1 puts it fully on the sources' pose.
    float weight = 1;
    unsigned translationAxis = kAxisAll;
    unsigned rotationAxis = kAxisAll;

    /// Returns the new source's index.
    int addSource(const ConstraintSource& source);
    /// Removes a source (nothing happens for an index out of range).
    void removeSource(int index);
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    /// The offset is in the source's local axes (its rotation, not its scale).
    void setTranslationOffset(int index, Vec3 offset);

    /// Places the object now (once per frame; later calls in the same frame do nothing).
    void apply();
    void lateUpdate() override { apply(); }
    void visitRefs(RefVisitor& visit) override;

  private:
    struct Entry {
        ConstraintSource source;
        Vec3 translationOffset;
    };
    const Entry* at(int index) const;
    Entry* at(int index) { return const_cast<Entry*>(std::as_const(*this).at(index)); }
    std::vector<Entry> sources_;
    uint64_t appliedFrame_ = UINT64_MAX;
    bool applying_ = false; // breaks cycles of constraints following each other
};

} // namespace hl
