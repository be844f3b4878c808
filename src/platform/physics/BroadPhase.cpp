#include "platform/physics/BroadPhase.h"

namespace hl {

namespace {

// An insertion sort that gives up past this many moves per box: by then the boxes have
// been shuffled and a full sort is cheaper.
constexpr std::size_t kMovesPerBox = 8;

int spreadAxis(std::span<const Aabb> boxes) {
    Vec3 sum, sumSq;
    float count = 0;
    for (const Aabb& b : boxes) {
        if (b.isEmpty()) continue;
        Vec3 c = b.center();
        sum += c;
        sumSq += scale(c, c);
        count += 1;
    }
    if (count == 0) return 0;
    Vec3 mean = sum / count;
    Vec3 variance = sumSq / count - scale(mean, mean);
    return variance.x >= variance.y ? (variance.x >= variance.z ? 0 : 2) : (variance.y >= variance.z ? 1 : 2);
}

} // namespace

// How many partial updates may pass before the sweep axis is chosen again.
constexpr int kPartialUpdatesPerAxisCheck = 64;

void BroadPhase::fill(Entry& e, const Aabb& box) const {
    const int u = (axis_ + 1) % 3, v = (axis_ + 2) % 3;
    e.box = box;
    e.uLo = box.min[u], e.uHi = box.max[u], e.vLo = box.min[v], e.vHi = box.max[v];
    // Empty boxes sort to the end and reach nothing.
    e.lo = box.isEmpty() ? std::numeric_limits<float>::infinity() : box.min[axis_];
    e.hi = box.isEmpty() ? -std::numeric_limits<float>::infinity() : box.max[axis_];
}

void BroadPhase::update(std::span<const Aabb> boxes) {
    const int axis = spreadAxis(boxes);
    const bool reuseOrder = axis == axis_ && entries_.size() == boxes.size();
    axis_ = axis;
    partialUpdates_ = 0;
    if (!reuseOrder) {
        entries_.resize(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            entries_[i].id = static_cast<int>(i);
    }
    for (Entry& e : entries_)
        fill(e, boxes[static_cast<std::size_t>(e.id)]);
    sortAndIndex(!reuseOrder);
}

void BroadPhase::update(std::span<const Aabb> boxes, std::span<const int> changed) {
    if (entries_.size() != boxes.size() || ++partialUpdates_ >= kPartialUpdatesPerAxisCheck) {
        update(boxes);
        return;
    }
    for (int id : changed)
        fill(entries_[where_[static_cast<std::size_t>(id)]], boxes[static_cast<std::size_t>(id)]);
    sortAndIndex(false);
}

void BroadPhase::sortAndIndex(bool fromScratch) {
    auto byLo = [](const Entry& a, const Entry& b) { return a.lo < b.lo; };
    if (fromScratch) {
        std::sort(entries_.begin(), entries_.end(), byLo);
    } else {
        const std::size_t budget = kMovesPerBox * entries_.size();
        std::size_t moves = 0;
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (!byLo(entries_[i], entries_[i - 1])) continue;
            Entry moving = entries_[i];
            std::size_t j = i;
            for (; j > 0 && byLo(moving, entries_[j - 1]); --j)
                entries_[j] = entries_[j - 1];
            entries_[j] = moving;
            moves += i - j;
            if (moves > budget) {
                std::sort(entries_.begin(), entries_.end(), byLo);
                break;
            }
        }
    }
    where_.resize(entries_.size());
    widest_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        where_[static_cast<std::size_t>(e.id)] = i;
        if (e.hi >= e.lo) widest_ = std::max(widest_, e.hi - e.lo);
    }
}

std::size_t BroadPhase::firstReaching(float lo) const {
    // Every entry that starts before lo - widest_ also ends before lo.
    float from = lo - widest_;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                               [](const Entry& e, float value) { return e.lo < value; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void BroadPhase::findPairs(std::vector<BoxPair>& out) const {
    out.clear();
    const std::size_t n = entries_.size();
    // The sweep already makes the intervals on its own axis overlap; the other two are
    // tested without short-circuits, since their outcome is a coin toss for the predictor.
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < n && entries_[j].lo <= a.hi; ++j) {
            const Entry& b = entries_[j];
            bool touch = (a.uLo <= b.uHi) & (b.uLo <= a.uHi) & (a.vLo <= b.vHi) & (b.vLo <= a.vHi);
            if (touch) out.push_back(a.id < b.id ? BoxPair{a.id, b.id} : BoxPair{b.id, a.id});
        }
    }
    std::sort(out.begin(), out.end());
}

std::vector<int> BroadPhase::overlapping(const Aabb& query) const {
    std::vector<int> ids;
    forEachOverlapping(query, [&](int id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace hl
