#pragma once
// Sorting pairs of small whole-number keys in linear time: the physics sorts thousands of pairs
// every step, where a comparison sort was a large share of the step.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hl {

/// Sorts `items` by (first(item), second(item)), both below `keys`, stably. `scratch` and
/// `starts` are the caller's, kept between calls so that nothing is allocated once they have grown.
/// Each first key's run is put in order by insertion, so runs should be short.
template <class T, class First, class Second>
void bucketSort(std::vector<T>& items, std::vector<T>& scratch, std::vector<std::uint32_t>& starts,
                std::size_t keys, First first, Second second) {
    starts.assign(keys + 1, 0);
    for (const T& item : items)
        ++starts[static_cast<std::size_t>(first(item)) + 1];
    for (std::size_t k = 1; k <= keys; ++k)
        starts[k] += starts[k - 1];
    scratch.resize(items.size());
    for (const T& item : items)
        scratch[starts[static_cast<std::size_t>(first(item))]++] = item;
    // starts[k] is now the end of run k, and the start of run k + 1.
    std::size_t begin = 0;
    for (std::size_t k = 0; k < keys; ++k) {
        const std::size_t end = starts[k];
        for (std::size_t i = begin + 1; i < end; ++i) {
            T moving = scratch[i];
            std::size_t j = i;
            for (; j > begin && second(moving) < second(scratch[j - 1]); --j)
                scratch[j] = scratch[j - 1];
            scratch[j] = moving;
        }
        begin = end;
    }
    items.swap(scratch);
}

} // namespace hl
