#pragma once
// Asking the memory for cache lines ahead of a write, where the store knows which lines a burst
// of sets will need before it needs them.
#include <cstddef>

namespace hl::store {

constexpr std::size_t kCacheLine = 64;

/// Starts fetching every cache line of [at, at + size) for writing; no effect on the values.
inline void prefetchForWrite(const void* at, std::size_t size) {
#if defined(__GNUC__) || defined(__clang__)
    const char* first = static_cast<const char*>(at);
    const auto start = reinterpret_cast<std::size_t>(first) & ~(kCacheLine - 1);
    for (std::size_t line = start; line < reinterpret_cast<std::size_t>(first) + size; line += kCacheLine)
        __builtin_prefetch(first + (line - reinterpret_cast<std::size_t>(first)), 1);
#else
    (void)at;
    (void)size;
#endif
}

} // namespace hl::store
