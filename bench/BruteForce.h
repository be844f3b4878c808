#pragma once
// The plain pair test that the broad phase replaces, for benchmarks to compare against.
#include <cstddef>
#include <vector>

#include "platform/physics/Shapes.h"

namespace hl::bench {

inline std::size_t bruteForceContacts(const std::vector<Shape>& shapes) {
    std::size_t contacts = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            contacts += overlaps(shapes[i], shapes[j]) ? 1 : 0;
    return contacts;
}

} // namespace hl::bench
