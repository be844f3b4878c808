#pragma once
// Sweep and prune: candidate pairs and box/ray queries over many bounding boxes.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Raycast.h"

namespace hl {

/// Two ids whose boxes overlap, the lower first.
struct BoxPair {
    int first;
    int second;
    auto operator<=>(const BoxPair&) const = default;
};

/// Boxes sorted along the axis where they spread most. A box's id is its index in the span
/// given to update(); empty boxes (Aabb::empty()) keep their id and take part in nothing.
class BroadPhase {
  public:
    /// Takes this step's boxes. The last order is where the sort starts, so boxes that moved
    /// a little since the last step re-sort in close to linear time.
    void update(std::span<const Aabb> boxes);
    /// The same, when only the boxes of the `changed` ids (repeats allowed) differ from the
    /// last update: the cost follows how far they moved, not how many boxes there are.
    void update(std::span<const Aabb> boxes, std::span<const int> changed);

    /// Every pair of ids whose boxes overlap (touching included), sorted. After partial updates
    /// that changed few boxes, the last answer is kept for the pairs of unchanged ones.
    void findPairs(std::vector<BoxPair>& out) const;
    /// Ids whose boxes overlap `query`, ascending.
    std::vector<int> overlapping(const Aabb& query) const;

    /// Calls visit(id) for every box that overlaps `query`, in no set order.
    template <class Visit> void forEachOverlapping(const Aabb& query, Visit&& visit) const;
    /// Calls visit(id, entryDistance) for every box the ray enters within `maxDistance`, in no
    /// set order. visit returns the distance still of interest, so a closest-hit search can
    /// shrink it as it goes.
    template <class Visit> void forEachOnRay(const Ray& ray, float maxDistance, Visit&& visit) const;

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        float lo, hi;   // extent along the sweep axis
        float uLo, uHi; // along the next axis
        float vLo, vHi; // along the one after
        int id;
        Aabb box;
        bool wide; // in wide_, so the sweep's queries skip it
    };
    // First entry that can reach `lo` on the sweep axis.
    std::size_t firstReaching(float lo) const;
    void fill(Entry& e, const Aabb& box) const;
    // Sorts by lo (re-sorting from the last order unless told to start over), then notes
    // where each id is, which boxes are wide and the widest extent of the others.
    void sortAndIndex(bool fromScratch);
    // A partial update's change of one box: refilled, judged wide or not against the boxes'
    // mean extent, and moved to its place in the order. Returns how far it moved.
    std::size_t place(int id, const Aabb& box);

    std::vector<Entry> entries_;
    std::vector<std::size_t> where_; // entry index of each id
    // Partial updates keep the sweep axis; every so many the spread is measured again.
    int partialUpdates_ = 0;
    int axis_ = 0;
    // Widest extent along the sweep axis of the boxes that are not wide, which bounds how far
    // back a query must look; partial updates only ever raise it.
    float widest_ = 0;
    // The sum and count of the extents of the boxes that are not empty, for their mean.
    double extentSum_ = 0;
    std::size_t extentCount_ = 0;
    // Ids of boxes far longer along the sweep axis than the others (a floor under everything):
    // queries test them one by one, so that one of them does not make every query scan from the
    // first box.
    std::vector<int> wide_;
    // findPairs' sorting room, kept so that steps do not allocate.
    mutable std::vector<BoxPair> pairScratch_;
    mutable std::vector<std::uint32_t> pairStarts_;
    // The last findPairs answer, and the ids whose boxes changed since (each once, marked in
    // changedMark_); pairsKnown_ false after a full update, which may change any box.
    mutable std::vector<BoxPair> lastPairs_;
    mutable bool pairsKnown_ = false;
    mutable std::vector<int> changedIds_;
    mutable std::vector<std::uint8_t> changedMark_;
    void noteChanged(int id);
    void sweepPairs(std::vector<BoxPair>& out) const;
    void pairsOfChanged(std::vector<BoxPair>& out) const;
};

template <class Visit> void BroadPhase::forEachOverlapping(const Aabb& query, Visit&& visit) const {
    if (query.isEmpty()) return;
    for (int id : wide_)
        if (overlaps(entries_[where_[static_cast<std::size_t>(id)]].box, query)) visit(id);
    const float hi = query.max[axis_];
    // In locals: what visit writes could otherwise alias the list, read again on every turn.
    const Entry* const entries = entries_.data();
    const std::size_t count = entries_.size();
    for (std::size_t i = firstReaching(query.min[axis_]); i < count && entries[i].lo <= hi; ++i)
        if (!entries[i].wide && overlaps(entries[i].box, query)) visit(entries[i].id);
}

template <class Visit> void BroadPhase::forEachOnRay(const Ray& ray, float maxDistance, Visit&& visit) const {
    RaySlabs slabs(ray);
    if (!slabs.valid) return;
    // The stretch of the sweep axis that the ray crosses within maxDistance.
    const float o = slabs.origin[axis_], d = slabs.direction[axis_];
    float from = o, to = o;
    auto reach = [&] {
        if (d > 0) to = o + d * maxDistance;
        if (d < 0) from = o + d * maxDistance;
    };
    reach();
    for (int id : wide_) {
        if (auto enter = slabs.enter(entries_[where_[static_cast<std::size_t>(id)]].box, maxDistance)) {
            maxDistance = visit(id, *enter);
            reach();
        }
    }
    for (std::size_t i = firstReaching(from); i < entries_.size() && entries_[i].lo <= to; ++i) {
        if (entries_[i].wide || entries_[i].hi < from) continue;
        if (auto enter = slabs.enter(entries_[i].box, maxDistance)) {
            maxDistance = visit(entries_[i].id, *enter);
            reach();
        }
    }
}

} // namespace hl
