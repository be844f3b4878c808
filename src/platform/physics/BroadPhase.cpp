#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/physics/BucketSort.h"

namespace hl {

namespace {

// An insertion sort that gives up past this many moves per box: by then the boxes have
// been shuffled and a full sort is cheaper.
constexpr std::size_t kMovesPerBox = 8;

// The axis along which the middle 80 % of the box centres spread widest: a few boxes far off
// (pieces thrown high) must not turn the sweep across a crowd that stands side by side.
int spreadAxis(std::span<const Aabb> boxes) {
    std::vector<float> along;
    along.reserve(boxes.size());
    int best = 0;
    float widest = -1;
    for (int axis = 0; axis < 3; ++axis) {
        along.clear();
        for (const Aabb& b : boxes)
            if (!b.isEmpty()) along.push_back(b.center()[axis]);
        if (along.empty()) return 0;
        const auto low = along.begin() + static_cast<std::ptrdiff_t>(along.size() / 10);
        const auto high = along.begin() + static_cast<std::ptrdiff_t>(along.size() - 1 - along.size() / 10);
        std::nth_element(along.begin(), low, along.end());
        const float from = *low;
        std::nth_element(along.begin(), high, along.end());
        if (*high - from > widest) {
            widest = *high - from;
            best = axis;
        }
    }
    return best;
}

} // namespace

constexpr float kWideTimesMean = 8;

// How many partial updates may pass before the sweep axis is chosen again.
constexpr int kPartialUpdatesPerAxisCheck = 64;

void BroadPhase::fill(Entry& e, const Aabb& box) const {
    // The sweep axis and the two after it, read by index from the corners.
    static constexpr std::size_t kAxes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    const std::size_t* at = kAxes[static_cast<std::size_t>(axis_)];
    // Copied as bits: the browser's C++ library has no std::bit_cast.
    std::array<float, 3> lo, hi;
    static_assert(sizeof(lo) == sizeof(box.min));
    std::memcpy(lo.data(), &box.min, sizeof(lo));
    std::memcpy(hi.data(), &box.max, sizeof(hi));
    e.box = box;
    e.uLo = lo[at[1]], e.uHi = hi[at[1]], e.vLo = lo[at[2]], e.vHi = hi[at[2]];
    // Empty boxes sort to the end and reach nothing.
    const bool empty = box.isEmpty();
    e.lo = empty ? std::numeric_limits<float>::infinity() : lo[at[0]];
    e.hi = empty ? -std::numeric_limits<float>::infinity() : hi[at[0]];
}

void BroadPhase::update(std::span<const Aabb> boxes) {
    pairsKnown_ = false;
    const int axis = spreadAxis(boxes);
    // Ids only ever join at the end, so the last order still holds for the ones it has.
    const bool reuseOrder = axis == axis_ && entries_.size() <= boxes.size();
    axis_ = axis;
    partialUpdates_ = 0;
    if (!reuseOrder) entries_.clear();
    for (std::size_t id = entries_.size(); id < boxes.size(); ++id)
        entries_.push_back(Entry{.id = static_cast<int>(id)});
    for (Entry& e : entries_)
        fill(e, boxes[static_cast<std::size_t>(e.id)]);
    sortAndIndex(!reuseOrder);
}

void BroadPhase::update(std::span<const Aabb> boxes, std::span<const int> changed) {
    if (entries_.empty() || entries_.size() > boxes.size() ||
        ++partialUpdates_ >= kPartialUpdatesPerAxisCheck) {
        update(boxes);
        return;
    }
    // Each changed box moves to its place on its own, so the cost follows how far they moved;
    // past the budget the boxes have been shuffled and one sort is cheaper.
    const std::size_t budget = kMovesPerBox * boxes.size();
    std::size_t moves = 0;
    auto change = [&](int id, const Aabb& box) {
        if (moves <= budget) {
            moves += place(id, box);
        } else {
            fill(entries_[where_[static_cast<std::size_t>(id)]], box);
        }
        noteChanged(id);
    };
    // New ids join at the end and sort in from there, like boxes that moved.
    for (std::size_t id = entries_.size(); id < boxes.size(); ++id) {
        entries_.push_back(Entry{.id = static_cast<int>(id)});
        fill(entries_.back(), Aabb::empty());
        where_.push_back(entries_.size() - 1);
        change(static_cast<int>(id), boxes[id]);
    }
    for (int id : changed)
        change(id, boxes[static_cast<std::size_t>(id)]);
    if (moves > budget) sortAndIndex(true);
}

std::size_t BroadPhase::place(int id, const Aabb& box) {
    std::size_t at = where_[static_cast<std::size_t>(id)];
    Entry& e = entries_[at];
    if (e.hi >= e.lo) {
        extentSum_ -= e.hi - e.lo;
        --extentCount_;
    }
    fill(e, box);
    const bool full = e.hi >= e.lo;
    if (full) {
        extentSum_ += e.hi - e.lo;
        ++extentCount_;
    }
    const double mean = extentCount_ > 0 ? extentSum_ / static_cast<double>(extentCount_) : 0;
    const bool wide = full && e.hi - e.lo > kWideTimesMean * mean;
    if (wide != e.wide) {
        e.wide = wide;
        if (wide)
            wide_.push_back(id);
        else
            std::erase(wide_, id);
    }
    if (full && !wide) widest_ = std::max(widest_, e.hi - e.lo);
    // Down or up the order to its place; the entries it passes shift by one.
    const std::size_t from = at;
    const Entry moving = e;
    while (at > 0 && moving.lo < entries_[at - 1].lo) {
        entries_[at] = entries_[at - 1];
        where_[static_cast<std::size_t>(entries_[at].id)] = at;
        --at;
    }
    while (at + 1 < entries_.size() && entries_[at + 1].lo < moving.lo) {
        entries_[at] = entries_[at + 1];
        where_[static_cast<std::size_t>(entries_[at].id)] = at;
        ++at;
    }
    entries_[at] = moving;
    where_[static_cast<std::size_t>(id)] = at;
    return at > from ? at - from : from - at;
}

void BroadPhase::noteChanged(int id) {
    if (!pairsKnown_) return;
    const auto at = static_cast<std::size_t>(id);
    if (changedMark_.size() <= at) changedMark_.resize(at + 1, 0);
    if (changedMark_[at]) return;
    changedMark_[at] = 1;
    changedIds_.push_back(id);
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
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        where_[static_cast<std::size_t>(e.id)] = i;
        if (e.hi >= e.lo) {
            sum += e.hi - e.lo;
            ++count;
        }
    }
    extentSum_ = sum;
    extentCount_ = count;
    // A box longer than kWideTimesMean times the mean is wide; no more than one in that many can be.
    const double wideFrom = count > 0 ? kWideTimesMean * sum / static_cast<double>(count) : 0;
    widest_ = 0;
    wide_.clear();
    for (Entry& e : entries_) {
        e.wide = e.hi >= e.lo && e.hi - e.lo > wideFrom;
        if (e.wide)
            wide_.push_back(e.id);
        else if (e.hi >= e.lo)
            widest_ = std::max(widest_, e.hi - e.lo);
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
    const std::size_t n = entries_.size();
    // A changed box is looked up on its own, about as dear as a sweep step over a few boxes.
    if (pairsKnown_ && changedIds_.size() * 4 <= n) {
        pairsOfChanged(out);
    } else {
        sweepPairs(out);
        bucketSort(
            out, pairScratch_, pairStarts_, n, [](const BoxPair& p) { return p.first; },
            [](const BoxPair& p) { return p.second; });
    }
    for (int id : changedIds_)
        changedMark_[static_cast<std::size_t>(id)] = 0;
    changedIds_.clear();
    lastPairs_ = out;
    pairsKnown_ = true;
}

void BroadPhase::pairsOfChanged(std::vector<BoxPair>& out) const {
    // Held in locals: the lists written below could otherwise alias them, and the loops would
    // read the members again on every turn.
    const std::uint8_t* const marks = changedMark_.data();
    const std::size_t marked = changedMark_.size();
    const Entry* const entries = entries_.data();
    const std::size_t count = entries_.size();
    auto changed = [&](int id) {
        const auto at = static_cast<std::size_t>(id);
        return at < marked && marks[at] != 0;
    };
    // The changed boxes' pairs, few, sorted on their own and merged into the kept ones (in order).
    std::vector<BoxPair>& found = pairScratch_;
    found.clear();
    // The test of the sweep, on every axis: touching counts, an empty box meets nothing. A pair of
    // two changed boxes is taken from the lower id's side.
    auto meet = [](const Entry& a, const Entry& b) {
        return (a.lo <= b.hi) & (b.lo <= a.hi) & (a.uLo <= b.uHi) & (b.uLo <= a.uHi) & (a.vLo <= b.vHi) &
               (b.vLo <= a.vHi);
    };
    for (int id : changedIds_) {
        const Entry& a = entries_[where_[static_cast<std::size_t>(id)]];
        if (a.hi < a.lo) continue;
        auto take = [&](const Entry& b) {
            if (!meet(a, b) || b.id == id || (b.id < id && changed(b.id))) return;
            found.push_back(id < b.id ? BoxPair{id, b.id} : BoxPair{b.id, id});
        };
        for (int other : wide_)
            take(entries_[where_[static_cast<std::size_t>(other)]]);
        // A little further back than a query looks, so that rounding in the extents never hides a
        // pair the sweep would find.
        const float slack = (std::abs(a.lo) + widest_) * 1e-6f;
        for (std::size_t i = firstReaching(a.lo - slack); i < count && entries[i].lo <= a.hi; ++i)
            if (!entries[i].wide) take(entries[i]);
    }
    std::sort(found.begin(), found.end());
    // Written in place: the merge never holds more than both lists.
    out.resize(lastPairs_.size() + found.size());
    BoxPair* const to = out.data();
    std::size_t size = 0;
    const BoxPair* next = found.data();
    const BoxPair* const last = next + found.size();
    for (const BoxPair& p : lastPairs_) {
        if (changed(p.first) || changed(p.second)) continue;
        for (; next != last && *next < p; ++next)
            to[size++] = *next;
        to[size++] = p;
    }
    for (; next != last; ++next)
        to[size++] = *next;
    out.resize(size);
}

void BroadPhase::sweepPairs(std::vector<BoxPair>& out) const {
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
}

std::vector<int> BroadPhase::overlapping(const Aabb& query) const {
    std::vector<int> ids;
    forEachOverlapping(query, [&](int id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace hl
